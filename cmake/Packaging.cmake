# CPack settings shared by every package; each platform's own settings live in
# PackageDebian.cmake and PackageWindows.cmake.
set(CPACK_PACKAGE_NAME "tallowmerebrook")
set(CPACK_PACKAGE_VENDOR "The Tallowmerebrook developers")
set(CPACK_PACKAGE_VERSION "${TMB_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/PackageWindows.cmake OPTIONAL)
else()
    include(${CMAKE_CURRENT_LIST_DIR}/PackageDebian.cmake OPTIONAL)
endif()

include(CPack)
