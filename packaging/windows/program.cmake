# What makes selvinor.exe a Windows program: no console window, and its icon, manifest and version.
set(resource_script ${PROJECT_BINARY_DIR}/selvinor.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/selvinor.rc.in ${resource_script} @ONLY)
set_source_files_properties(${resource_script} TARGET_DIRECTORY selvinor PROPERTIES
    OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/resources/contra.ico;${CMAKE_CURRENT_LIST_DIR}/selvinor.manifest")
target_sources(selvinor PRIVATE ${resource_script})
set_target_properties(selvinor PROPERTIES WIN32_EXECUTABLE ON)
