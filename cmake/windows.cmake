# The Windows build: the static SDL2 and SDL2_mixer that scripts/windows.sh
# builds, and one gloamhold.exe that needs no DLL but the system's own. It is a
# window program: no console opens beside it (its messages go to a log file
# and to the console it was started from; src/platform/windows/process.cpp).
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
target_link_libraries(gh_media INTERFACE
  SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static shell32 ole32 uuid)
add_link_options(-static)
set(CMAKE_WIN32_EXECUTABLE ON)
# The icon resource of the .exe (packaging/windows).
enable_language(RC)
# A release .exe carries no symbols.
add_link_options($<$<CONFIG:Release>:-s>)
