# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread
# model, which std::thread needs). The static SDL2 and SDL2_mixer that
# scripts/windows.sh builds are looked for in GH_WINDOWS_DEPS, by default the
# "current" link in the user's cache folder that the script keeps up to date.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(GH_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GH_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GH_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${GH_MINGW}-windres)
set(CMAKE_AR ${GH_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${GH_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT GH_WINDOWS_DEPS)
  if(DEFINED ENV{GH_WINDOWS_DEPS})
    set(GH_WINDOWS_DEPS $ENV{GH_WINDOWS_DEPS})
  elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(GH_WINDOWS_DEPS $ENV{XDG_CACHE_HOME}/gloamhold/windows/current)
  else()
    set(GH_WINDOWS_DEPS $ENV{HOME}/.cache/gloamhold/windows/current)
  endif()
endif()
set(GH_WINDOWS_DEPS ${GH_WINDOWS_DEPS} CACHE PATH "Prefix of the static SDL2 and SDL2_mixer for Windows")
# try_compile projects see the toolchain file again but not the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GH_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${GH_MINGW} ${GH_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
