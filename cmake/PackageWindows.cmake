# The Windows packages: a zip of the installed folder, and a setup program
# (NSIS) that installs it into Program Files with a Start-menu shortcut and an
# uninstaller listed among the installed programs.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-windows-x64")
# The setup program's name ends in -setup, so it never takes the zip's name.
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/dist/windows/CPackNames.cmake")

# Our own licence beside the programs; the window's deployment adds those of
# Qt and of the mingw-w64 runtime.
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION ${CMAKE_INSTALL_BINDIR}
    RENAME LICENSE.txt)

set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tallowmerebrook")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Tallowmerebrook")
set(CPACK_NSIS_PACKAGE_NAME "Tallowmerebrook")
set(CPACK_NSIS_DISPLAY_NAME "Tallowmerebrook ${CPACK_PACKAGE_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit setup program for 64-bit programs: it writes their uninstaller
# entry where 64-bit Windows lists it, and runs under a 64-bit-only Wine.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY "${CMAKE_INSTALL_BINDIR}")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/resources/org.tallowmerebrook.Tallowmerebrook.ico")
set(CPACK_NSIS_MUI_UNIICON "${CPACK_NSIS_MUI_ICON}")
set(CPACK_NSIS_INSTALLED_ICON_NAME "${CMAKE_INSTALL_BINDIR}\\\\tallowmerebrook.exe")
set(CPACK_NSIS_URL_INFO_ABOUT "${TALLOWMEREBROOK_WEB_ADDRESS}")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The shortcut starts the window, whose icon the executable carries.
if(TALLOWMEREBROOK_BUILD_WINDOW)
    set(CPACK_PACKAGE_EXECUTABLES tallowmerebrook Tallowmerebrook)
endif()
