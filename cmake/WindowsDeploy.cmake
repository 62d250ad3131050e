# Deployment of the Windows window: installing puts beside tallowmerebrook.exe
# every DLL it needs that Windows itself does not have (Qt's, the mingw-w64
# runtime's), the Qt plugins it loads, and the licence texts of what is
# shipped, so the installed folder runs on any Windows machine.
#
# Qt 6.4 has no windeployqt, qt_generate_deploy_app_script refuses this
# target there, and install(RUNTIME_DEPENDENCIES) refuses cross builds; so a
# cross build walks the DLL imports itself with mingw's objdump
# (WindowsDeployFiles.cmake). A native build with Qt 6.5 or later uses Qt's
# own deployment.

# The folders that hold the mingw-w64 runtime DLLs Qt's DLLs link against.
function(tmb_mingw_runtime_dirs out)
    set(dirs "")
    foreach(dll libstdc++-6.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
        get_filename_component(dir "${found}" DIRECTORY)
        get_filename_component(dir "${dir}" REALPATH)
        list(APPEND dirs "${dir}")
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    set(${out} "${dirs}" PARENT_SCOPE)
endfunction()

# Executables that link Qt use the shared C++ runtime, the one Qt's DLLs use,
# so one copy of it runs in the process.
function(tmb_use_shared_runtime)
    string(REPLACE "-static" "" flags "${CMAKE_EXE_LINKER_FLAGS}")
    set(CMAKE_EXE_LINKER_FLAGS "${flags}" PARENT_SCOPE)
endfunction()

# tmb_deploy_windows(TARGET): installs what TARGET needs at run time beside it.
function(tmb_deploy_windows target)
    if(NOT CMAKE_CROSSCOMPILING AND Qt6_VERSION VERSION_GREATER_EQUAL 6.5)
        qt_generate_deploy_app_script(TARGET ${target} OUTPUT_SCRIPT deploy_script
            NO_TRANSLATIONS)
        install(SCRIPT ${deploy_script})
        tmb_install_qt_licences(" and the plugins in the folders beside them")
        return()
    endif()

    tmb_mingw_runtime_dirs(runtime_dirs)
    get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
    get_filename_component(qt_bin_dir "${qt_core_dll}" DIRECTORY)
    get_filename_component(qt_plugin_dir "${qt_bin_dir}/../plugins" ABSOLUTE)
    find_program(TMB_OBJDUMP NAMES ${TALLOWMEREBROOK_MINGW_TRIPLET}-objdump REQUIRED)

    # The windows platform plugin draws the window; the style gives it the
    # look of the Windows version it runs on. Its name changes with Qt's
    # version (qwindowsvistastyle, then qmodernwindowsstyle), so the window
    # takes whichever styles this Qt has.
    file(GLOB styles "${qt_plugin_dir}/styles/*.dll")
    if(NOT styles)
        message(FATAL_ERROR "The Qt in ${qt_plugin_dir}/.. has no style plugin for Windows")
    endif()
    set(plugins "${qt_plugin_dir}/platforms/qwindows.dll" ${styles})
    install(FILES "${qt_plugin_dir}/platforms/qwindows.dll"
        DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
    install(FILES ${styles} DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
    install(CODE "
        set(TMB_DEPLOY_PROGRAMS \"$<TARGET_FILE:${target}>\" \"${plugins}\")
        set(TMB_DEPLOY_SEARCH_DIRS \"${qt_bin_dir}\" \"${runtime_dirs}\")
        set(TMB_DEPLOY_DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        set(TMB_OBJDUMP \"${TMB_OBJDUMP}\")
        set(TMB_STRIP \"${CMAKE_STRIP}\")
        include(\"${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WindowsDeployFiles.cmake\")
    ")
    set(shipped "")
    foreach(plugin ${plugins})
        file(RELATIVE_PATH relative "${qt_plugin_dir}" "${plugin}")
        string(REPLACE "/" "\\" relative "${relative}")
        string(APPEND shipped ", ${relative}")
    endforeach()
    tmb_install_qt_licences("${shipped}")
endfunction()

# tmb_runtime_source(DLL FALLBACK OUT): where the source of the compiler's
# runtime DLL is: the Debian source package and version that hold it, or
# FALLBACK where no Debian package does.
function(tmb_runtime_source dll fallback out)
    set(${out} "${fallback}" PARENT_SCOPE)
    find_program(TMB_DPKG_QUERY dpkg-query)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT TMB_DPKG_QUERY OR NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
        return()
    endif()
    get_filename_component(found "${found}" REALPATH)
    execute_process(COMMAND ${TMB_DPKG_QUERY} -S "${found}" RESULT_VARIABLE status
        OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT status EQUAL 0)
        return()
    endif()
    # PACKAGE[:ARCH]: PATH
    string(REGEX REPLACE "[:,].*" "" package "${owner}")
    execute_process(
        COMMAND ${TMB_DPKG_QUERY} -W "-f=\${source:Package};\${source:Version}" ${package}
        RESULT_VARIABLE status OUTPUT_VARIABLE source OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT status EQUAL 0)
        return()
    endif()
    list(GET source 0 name)
    list(GET source 1 version)
    string(REPLACE "+" "%2B" escaped "${version}")
    set(${out} "Debian's ${name} source package ${version},
https://snapshot.debian.org/package/${name}/${escaped}/" PARENT_SCOPE)
endfunction()

# tmb_install_qt_licences(PLUGINS): the licence texts of Qt and of the
# mingw-w64 runtime, which Qt's licence asks to travel with its DLLs, and
# where Qt's source is. PLUGINS follows the list of Qt's DLLs in the notes.
function(tmb_install_qt_licences plugins)
    set(TMB_QT_PLUGINS "${plugins}")
    get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
    get_filename_component(qt_prefix "${qt_core_dll}/../.." ABSOLUTE)
    set(licences "${PROJECT_SOURCE_DIR}/dist/windows/licenses")
    set(installed
        "${licences}/LGPL-3.0.txt"
        "${licences}/GPL-3.0.txt"
        "${CMAKE_BINARY_DIR}/mingw-w64-runtime.txt"
        "${CMAKE_BINARY_DIR}/Qt-source.txt"
    )
    # A Qt built by scripts/build-qt-windows names its Debian source package
    # and brings the copyright and licence of every file in it, the libraries
    # Qt bundles (FreeType, HarfBuzz, PCRE2, libpng, libjpeg, zlib) included.
    if(EXISTS "${qt_prefix}/Qt-source.txt" AND EXISTS "${qt_prefix}/Qt-copyright.txt")
        file(READ "${qt_prefix}/Qt-source.txt" TMB_QT_SOURCE)
        list(APPEND installed "${qt_prefix}/Qt-copyright.txt")
    else()
        set(TMB_QT_SOURCE "Qt's own source release of this version,\n\
https://download.qt.io/archive/qt/ (qtbase).\n")
    endif()
    configure_file("${licences}/Qt-source.txt.in" "${CMAKE_BINARY_DIR}/Qt-source.txt" @ONLY)
    tmb_runtime_source(libstdc++-6.dll
        "GCC's own source release of the compiler's version, https://gcc.gnu.org/"
        TMB_GCC_RUNTIME_SOURCE)
    tmb_runtime_source(libwinpthread-1.dll
        "the mingw-w64 project's source release, https://www.mingw-w64.org/"
        TMB_WINPTHREADS_SOURCE)
    configure_file("${licences}/mingw-w64-runtime.txt.in"
        "${CMAKE_BINARY_DIR}/mingw-w64-runtime.txt" @ONLY)
    install(FILES ${installed} DESTINATION ${CMAKE_INSTALL_BINDIR}/licenses)
endfunction()
