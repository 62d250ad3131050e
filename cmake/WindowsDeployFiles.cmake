# Run by cmake --install for a Windows cross build: copies into
# TMB_DEPLOY_DESTINATION every DLL that TMB_DEPLOY_PROGRAMS import, directly or
# through another DLL, and that one of TMB_DEPLOY_SEARCH_DIRS holds. A DLL that
# none of them holds is one of Windows' own. Installing with --strip strips
# the copies with TMB_STRIP.
cmake_policy(VERSION 3.25)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${TMB_OBJDUMP}")

# Windows matches DLL names without regard to case, and CMake reports the
# imports in lower case, while the files here are named Qt6Core.dll and so on.
foreach(dir IN LISTS TMB_DEPLOY_SEARCH_DIRS)
    file(GLOB dlls "${dir}/*.dll")
    foreach(dll IN LISTS dlls)
        get_filename_component(name "${dll}" NAME)
        string(TOLOWER "${name}" key)
        if(NOT DEFINED "tmb_dll_${key}")
            set("tmb_dll_${key}" "${dll}")
        endif()
    endforeach()
endforeach()

set(pending ${TMB_DEPLOY_PROGRAMS})
set(deployed "")
while(pending)
    list(POP_FRONT pending program)
    file(GET_RUNTIME_DEPENDENCIES
        LIBRARIES "${program}"
        RESOLVED_DEPENDENCIES_VAR resolved
        UNRESOLVED_DEPENDENCIES_VAR unresolved)
    foreach(import IN LISTS resolved unresolved)
        get_filename_component(name "${import}" NAME)
        string(TOLOWER "${name}" key)
        if(DEFINED "tmb_dll_${key}" AND NOT key IN_LIST deployed)
            list(APPEND deployed "${key}")
            list(APPEND pending "${tmb_dll_${key}}")
            file(INSTALL "${tmb_dll_${key}}" DESTINATION "${TMB_DEPLOY_DESTINATION}")
            # Debian's mingw-w64 runtime DLLs keep their symbols.
            if(CMAKE_INSTALL_DO_STRIP)
                get_filename_component(name "${tmb_dll_${key}}" NAME)
                execute_process(COMMAND "${TMB_STRIP}" --strip-unneeded
                    "$ENV{DESTDIR}${TMB_DEPLOY_DESTINATION}/${name}" COMMAND_ERROR_IS_FATAL ANY)
            endif()
        endif()
    endforeach()
endwhile()
