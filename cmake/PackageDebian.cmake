# The Debian package: CPack wraps the install tree. Every install gets the
# licence as Debian's machine-readable copyright file; scripts/package adds
# the files only the package has.
if(NOT (UNIX AND NOT APPLE))
    return()
endif()

set(TMB_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/dist/debian)
set(TMB_DEBIAN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})

option(TALLOWMEREBROOK_DEBIAN_FILES
    "Install the files only the Debian package has: its changelog and lintian overrides" OFF)

install(FILES ${TMB_DEBIAN_DIR}/copyright DESTINATION ${TMB_DEBIAN_DOC_DIR})
if(TALLOWMEREBROOK_DEBIAN_FILES)
    # Debian compresses a changelog without a name or a time in the gzip header.
    set(tmb_changelog ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
    add_custom_command(OUTPUT ${tmb_changelog}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
        COMMAND gzip -9 -n -c ${TMB_DEBIAN_DIR}/changelog > ${tmb_changelog}
        DEPENDS ${TMB_DEBIAN_DIR}/changelog)
    add_custom_target(debian_changelog ALL DEPENDS ${tmb_changelog})
    install(FILES ${tmb_changelog} DESTINATION ${TMB_DEBIAN_DOC_DIR})
    install(FILES ${TMB_DEBIAN_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${CPACK_PACKAGE_NAME})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${CPACK_PACKAGE_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "The Tallowmerebrook developers <developers@tallowmerebrook.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TALLOWMEREBROOK_WEB_ADDRESS})
# Depends comes from the libraries the programs link, as dpkg-shlibdeps finds
# them, never from a list kept by hand; only the fonts are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window is laid out for the metric twins of Arial and Courier New; with
# other fonts its labels run into the boxes beside them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_STRIP_FILES ON)
# The summary, CPACK_PACKAGE_DESCRIPTION_SUMMARY, makes the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tallowmerebrook reads an emulator cheat file (.cht: 28-byte records with no
header) and lists every code in it: its description and its offset in the
save state, in decimal and in hexadecimal. The list can be saved as a
plain-text code report.
.
The package holds the window, tallowmerebrook, and its command-line
companion, tallowmerebrook-cli, which writes the same report byte for byte.")
