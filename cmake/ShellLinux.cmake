# SPDX-License-Identifier: MIT
# The window on Linux: the X11 window manager's frame extents, read through xcb as it announces
# them, the extension of Qt's AT-SPI bridge on the accessibility bus (D-Bus), the clipboard in
# the forms Qt offers, where a key sits on the keyboard by XKB's key codes and what the layout
# gives there (from the X server's or the Wayland compositor's keyboard map), whether a display
# can be opened at all, and how the window talks to the X server (its pixels inside the
# requests, not through shared memory, and the pointer through the core protocol).
# Each piece that differs by platform is <Name><platform>.cpp, or <Name>Portable.cpp where Qt's
# own cross-platform interface (or doing nothing) serves.
find_package(Qt6 REQUIRED COMPONENTS DBus)
find_library(XCB_LIBRARY xcb REQUIRED)
find_library(XCB_SHM_LIBRARY xcb-shm REQUIRED)
target_sources(kraska_shell PRIVATE shell/AtSpiBridgeLinux.cpp shell/BrokenPipeLinux.cpp
                                    shell/ClipboardImagePortable.cpp shell/InputSyncPortable.cpp
                                    shell/PhysicalKeysLinux.cpp shell/WindowPlacementLinux.cpp
                                    shell/DisplayConnectionLinux.cpp shell/DisplayReachLinux.cpp
                                    shell/CommandLineLocaleLinux.cpp shell/CanvasPresenterLinux.cpp)
# Objects of their own, even in unity batches: the window figures' variants of the program
# (bench/window) link their own versions of these two in place of the library's.
set_source_files_properties(shell/CanvasPresenterLinux.cpp shell/DisplayConnectionLinux.cpp
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Whether a display can be opened, before the toolkit would abort for want of one.
find_library(WAYLAND_CLIENT_LIBRARY wayland-client REQUIRED)
target_link_libraries(kraska_shell PRIVATE ${WAYLAND_CLIENT_LIBRARY})
# The keyboard layout's letters, from the X server's keyboard map or the Wayland compositor's,
# the latter through a keyboard of the program's own on the toolkit's connection (which Qt 6.4
# gives only through its platform's native interface, a private header).
target_sources(kraska_shell PRIVATE shell/PhysicalKeysWayland.cpp)
find_library(XKBCOMMON_LIBRARY xkbcommon REQUIRED)
find_library(XKBCOMMON_X11_LIBRARY xkbcommon-x11 REQUIRED)
target_link_libraries(kraska_shell PRIVATE Qt6::DBus Qt6::GuiPrivate ${XCB_LIBRARY}
                                           ${XCB_SHM_LIBRARY} ${XKBCOMMON_LIBRARY}
                                           ${XKBCOMMON_X11_LIBRARY})
# No page to mirror the window in.
target_sources(kraska_shell PRIVATE shell/PageAccessibilityPortable.cpp)
