# Cross-builds 64-bit Windows executables with Debian's mingw-w64 (the POSIX
# thread model, which std::thread needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TALLOWMEREBROOK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TALLOWMEREBROOK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALLOWMEREBROOK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TALLOWMEREBROOK_MINGW_TRIPLET}-windres)

# Windows libraries are looked for only there and in the prefixes given (a Qt
# built for Windows, for one).
set(CMAKE_FIND_ROOT_PATH /usr/${TALLOWMEREBROOK_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes go into the .exe, so it runs with nothing installed.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# zlib goes into the programs too (libz.a rather than zlib1.dll), so the zip
# and the setup program need carry no DLL of it.
set(ZLIB_USE_STATIC_LIBS ON)
