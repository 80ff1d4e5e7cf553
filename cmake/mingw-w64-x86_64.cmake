# Cross build for 64-bit Windows: the core, the Win32 windows and programs,
# and every test that needs no Qt. The tests run under wine.
#
# 64-bit because that is what can be run and tested here: the machines that
# build and test this project run no 32-bit code. A 64-bit program reads the
# game's registry entry through the 32-bit view, and is not redirected to
# the player's VirtualStore; the game folder's VirtualStore rule takes care
# of a game under Program Files.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
