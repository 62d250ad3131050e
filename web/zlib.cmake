# zlib for the WebAssembly build, compiled with emscripten from the source
# folder that scripts/web fetches (Debian's own zlib source), because
# emscripten's zlib port would be downloaded while building. It stands in
# for the system's zlib: ZLIB::ZLIB is this library, and what
# find_package(ZLIB) looks for is set to it, so the rest of the build links
# it as it links Debian's zlib elsewhere.
set(TALLOWMEREBROOK_ZLIB_SOURCE_DIR "" CACHE PATH
    "zlib's source folder for the WebAssembly build (scripts/web passes Debian's)")
if(NOT EXISTS "${TALLOWMEREBROOK_ZLIB_SOURCE_DIR}/zlib.h")
    message(FATAL_ERROR "TALLOWMEREBROOK_ZLIB_SOURCE_DIR is \"${TALLOWMEREBROOK_ZLIB_SOURCE_DIR}\", "
        "which holds no zlib source: scripts/web fetches Debian's and passes it")
endif()

enable_language(C)

# The library's own files, as zlib's build lists them.
set(TMB_ZLIB_SOURCES adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c
    infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c)
list(TRANSFORM TMB_ZLIB_SOURCES PREPEND "${TALLOWMEREBROOK_ZLIB_SOURCE_DIR}/")
add_library(tmb_zlib STATIC ${TMB_ZLIB_SOURCES})
target_include_directories(tmb_zlib SYSTEM PUBLIC "${TALLOWMEREBROOK_ZLIB_SOURCE_DIR}")
# What zlib's configure finds on a POSIX system; the gz* file functions need
# unistd.h, and every user of zconf.h must see the same types.
target_compile_definitions(tmb_zlib PUBLIC Z_HAVE_UNISTD_H Z_HAVE_STDARG_H)
add_library(ZLIB::ZLIB ALIAS tmb_zlib)

set(ZLIB_INCLUDE_DIR "${TALLOWMEREBROOK_ZLIB_SOURCE_DIR}")
set(ZLIB_LIBRARY tmb_zlib)
