# SPDX-License-Identifier: MIT
# The window on Linux: the X11 window manager's frame extents, read through xcb as it announces
# them, the extension of Qt's AT-SPI bridge on the accessibility bus (D-Bus), the clipboard in
# the forms Qt offers, where a key sits on the keyboard by XKB's key codes, and how the window
# talks to the X server (its pixels inside the requests, not through shared memory, and the
# pointer through the core protocol).
# Each piece that differs by platform is <Name><platform>.cpp, or <Name>Portable.cpp where Qt's
# own cross-platform interface (or doing nothing) serves.
find_package(Qt6 REQUIRED COMPONENTS DBus)
find_library(XCB_LIBRARY xcb REQUIRED)
target_sources(kraska_shell PRIVATE shell/AtSpiBridgeLinux.cpp shell/BrokenPipeLinux.cpp
                                    shell/ClipboardImagePortable.cpp shell/InputSyncPortable.cpp
                                    shell/PhysicalKeysLinux.cpp shell/WindowPlacementLinux.cpp
                                    shell/DisplayConnectionLinux.cpp)
# The keyboard layout's letters, from the X server's keyboard map.
find_library(XKBCOMMON_LIBRARY xkbcommon REQUIRED)
find_library(XKBCOMMON_X11_LIBRARY xkbcommon-x11 REQUIRED)
target_link_libraries(kraska_shell PRIVATE Qt6::DBus ${XCB_LIBRARY} ${XKBCOMMON_LIBRARY}
                                           ${XKBCOMMON_X11_LIBRARY})
