# SPDX-License-Identifier: MIT
# Installing the program as a desktop application: the executable, its launcher, its icon in
# the hicolor theme and its AppStream metainfo, plus a Debian package of all of it (cpack -G DEB).

include(GNUInstallDirs)

# One identifier names the launcher, the icon, the metainfo and the program's desktop file name,
# so that desktops and software centres tie them together.
set(KRASKA_APP_ID io.github.kraskapaint.kraska)
target_compile_definitions(kraska PRIVATE KRASKA_APP_ID="${KRASKA_APP_ID}")

install(TARGETS kraska RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cmake --install --strip, and the package) also drops the compilers' notes,
# as Debian's own packages do.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:kraska>\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")

include(${CMAKE_CURRENT_LIST_DIR}/Documents.cmake)

configure_file(${CMAKE_CURRENT_LIST_DIR}/app.desktop.in ${KRASKA_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KRASKA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${CMAKE_CURRENT_LIST_DIR}/app.metainfo.xml.in ${KRASKA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KRASKA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The window's icon in the theme, at the sizes the window offers it: 32 x 32 the hand-made
# bitmap, written as PNG; the others drawn from the vector drawing (scripts/draw-icons), which is
# also the theme's scalable icon.
qt_add_executable(kraska_scale_icon ${CMAKE_CURRENT_LIST_DIR}/ScaleIcon.cpp)
set_target_properties(kraska_scale_icon PROPERTIES WIN32_EXECUTABLE OFF MACOSX_BUNDLE OFF)
target_link_libraries(kraska_scale_icon PRIVATE Qt6::Gui)

set(KRASKA_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_bitmap ${CMAKE_CURRENT_BINARY_DIR}/icons/32x32/${KRASKA_APP_ID}.png)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/icons/32x32)
add_custom_command(OUTPUT ${icon_bitmap}
    COMMAND kraska_scale_icon ${PROJECT_SOURCE_DIR}/shell/icons/MainIcon.xpm 32 ${icon_bitmap}
    DEPENDS kraska_scale_icon ${PROJECT_SOURCE_DIR}/shell/icons/MainIcon.xpm
    COMMENT "Writing the 32 x 32 icon as PNG"
    VERBATIM)
add_custom_target(kraska_icons ALL DEPENDS ${icon_bitmap})
foreach(size IN LISTS KRASKA_ICON_SIZES)
    set(icon_file ${PROJECT_SOURCE_DIR}/shell/icons/MainIcon-${size}.png)
    if(size EQUAL 32)
        set(icon_file ${icon_bitmap})
    endif()
    install(FILES ${icon_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${KRASKA_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/shell/icons/MainIcon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${KRASKA_APP_ID}.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kraska)
set(CPACK_PACKAGE_VENDOR "Kraska developers")
set(CPACK_PACKAGE_CONTACT "${KRASKA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "painting program with a round and a spray brush")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Drag over the white canvas to paint with a round dot or a spray of single
pixels, in a colour from the list and at the chosen opacity. The interface
is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds the native Wayland platform only with this package; without it the program runs
# through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
# The package is for the processor the program is built for, named as dpkg names it (amd64,
# arm64, ...) from the compiler's target triplet: a cross-build packs for its target.
execute_process(COMMAND dpkg-architecture -t ${CMAKE_CXX_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
# A cross-build's dependencies: dpkg-shlibdeps reads the target's libraries and their packages'
# symbols for the target's architecture. Against a sysroot of unpacked packages
# (scripts/cross-sysroot) it finds the libraries under the sysroot and their packages in
# KRASKA_DEB_ADMINDIR, a dpkg database of those packages.
if(CMAKE_CROSSCOMPILING)
    set(KRASKA_DEB_ADMINDIR "" CACHE PATH "dpkg database of the sysroot's packages")
    set(cpack_environment "set(ENV{DEB_HOST_ARCH} ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})\n")
    if(KRASKA_DEB_ADMINDIR)
        string(APPEND cpack_environment "set(ENV{DPKG_ADMINDIR} \"${KRASKA_DEB_ADMINDIR}\")\n")
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
            ${CMAKE_SYSROOT}/lib/${CMAKE_LIBRARY_ARCHITECTURE}
            ${CMAKE_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
    endif()
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/CPackCrossBuild.cmake "${cpack_environment}")
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackCrossBuild.cmake)
endif()
include(CPack)
