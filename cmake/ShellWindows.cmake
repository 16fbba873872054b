# SPDX-License-Identifier: MIT
# The window on Windows: the frame as Windows gives it, no AT-SPI bus, and the clipboard with
# the PNG format Windows programs paste.
target_sources(kraska_shell PRIVATE shell/AtSpiBridgeWindows.cpp shell/ClipboardImageWindows.cpp
                                    shell/WindowPlacementWindows.cpp)
# Windows gives shortcuts the key's own letter on every layout.
target_sources(kraska_shell PRIVATE shell/PhysicalKeys_none.cpp)
# The connection to the display as Qt makes it on Windows.
target_sources(kraska_shell PRIVATE shell/DisplayConnectionWindows.cpp)
