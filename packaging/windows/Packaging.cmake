# SPDX-License-Identifier: MIT
# The program as a Windows program: a WIN32 executable (no console) with the icon of
# shell/icons (the bitmap and the sizes drawn from the drawing), its version information and a manifest (per-monitor DPI awareness,
# UTF-8 as the code page). What a user downloads, the zip and the installer, is made from the
# built program by packaging/windows/make-packages (target kraska_windows_packages).

set(KRASKA_APP_ID io.github.kraskapaint.kraska)
target_compile_definitions(kraska PRIVATE KRASKA_APP_ID="${KRASKA_APP_ID}")
set_target_properties(kraska PROPERTIES WIN32_EXECUTABLE ON)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KRASKA_ICO ${CMAKE_CURRENT_BINARY_DIR}/kraska.ico)
# The sizes the window offers: the 32 x 32 bitmap, the others drawn from the vector drawing.
set(icon_source ${PROJECT_SOURCE_DIR}/shell/icons/MainIcon.xpm)
set(icon_arguments 32)
set(icon_drawn)
foreach(size 16 24 48 64 128 256)
    list(APPEND icon_arguments ${size}=${PROJECT_SOURCE_DIR}/shell/icons/MainIcon-${size}.png)
    list(APPEND icon_drawn ${PROJECT_SOURCE_DIR}/shell/icons/MainIcon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${KRASKA_ICO}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/xpm-to-ico.py ${icon_source}
            ${KRASKA_ICO} ${icon_arguments}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/xpm-to-ico.py ${icon_source} ${icon_drawn}
    COMMENT "Writing the Windows icon at 16, 24, 32, 48, 64, 128 and 256 pixels"
    VERBATIM)

set(KRASKA_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(KRASKA_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
set(KRASKA_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/kraska.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kraska.manifest ${KRASKA_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kraska.rc.in ${CMAKE_CURRENT_BINARY_DIR}/kraska.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/kraska.rc PROPERTIES
    OBJECT_DEPENDS "${KRASKA_ICO};${KRASKA_MANIFEST}")
target_sources(kraska PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/kraska.rc)

# The zip and the installer beside the build's program, from the Qt it was built with.
get_target_property(qt_core_location Qt6::Core IMPORTED_LOCATION_RELEASE)
cmake_path(GET qt_core_location PARENT_PATH qt_bin)
cmake_path(GET qt_bin PARENT_PATH KRASKA_WINDOWS_QT_PREFIX)
add_custom_target(kraska_windows_packages
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/make-packages $<TARGET_FILE:kraska>
            ${KRASKA_WINDOWS_QT_PREFIX} ${CMAKE_BINARY_DIR}/packages ${PROJECT_VERSION}
    DEPENDS kraska
    COMMENT "Packing the zip and the installer"
    VERBATIM)
