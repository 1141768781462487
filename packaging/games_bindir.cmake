# Run by cpack on its staging folder before the Debian package is made:
# Debian installs games' executables in /usr/games, not /usr/bin. The share
# folder stays where the game looks for it (../share/gloamhold from either).
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT EXISTS ${staged}/bin/gloamhold)
  message(FATAL_ERROR "no ${staged}/bin/gloamhold to move to games/")
endif()
file(MAKE_DIRECTORY ${staged}/games)
file(RENAME ${staged}/bin/gloamhold ${staged}/games/gloamhold)
file(GLOB left ${staged}/bin/*)
if(NOT left)
  file(REMOVE_RECURSE ${staged}/bin)
endif()
