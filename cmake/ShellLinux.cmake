# SPDX-License-Identifier: MIT
# The window on Linux: the X11 window manager's frame extents, read through xcb as it announces
# them, the extension of Qt's AT-SPI bridge on the accessibility bus (D-Bus), and the clipboard
# in the forms Qt offers.
find_package(Qt6 REQUIRED COMPONENTS DBus)
find_library(XCB_LIBRARY xcb REQUIRED)
target_sources(kraska_shell PRIVATE shell/AtSpiBridge.cpp shell/ClipboardImageQt.cpp
                                    shell/WindowPlacementX11.cpp)
target_link_libraries(kraska_shell PRIVATE Qt6::DBus ${XCB_LIBRARY})
# Where a key sits on the keyboard, told by its scan code: XKB's key codes.
target_sources(kraska_shell PRIVATE shell/PhysicalKeys_xkb.cpp)
# How the window talks to the X server: its pixels inside the requests, not through shared
# memory, and the pointer through the core protocol.
target_sources(kraska_shell PRIVATE shell/DisplayConnectionX11.cpp)
