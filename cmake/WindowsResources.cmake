# tmb_add_windows_resources(TARGET DESCRIPTION): gives a Windows executable the
# program's icon and its version information. Does nothing elsewhere.
function(tmb_add_windows_resources target description)
    if(NOT WIN32)
        return()
    endif()
    set(TMB_RC_ICON "${PROJECT_SOURCE_DIR}/resources/org.tallowmerebrook.Tallowmerebrook.ico")
    set(TMB_RC_DESCRIPTION "${description}")
    set(TMB_RC_NAME "${target}")
    set(rc_file "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
    configure_file("${PROJECT_SOURCE_DIR}/resources/version.rc.in" "${rc_file}" @ONLY)
    target_sources(${target} PRIVATE "${rc_file}")
endfunction()
