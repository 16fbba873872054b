# SPDX-License-Identifier: MIT
# The window on Windows: the frame as Windows gives it, no AT-SPI bus (Qt's UI Automation serves
# the same accessible interfaces), the clipboard with the PNG format Windows programs paste, and
# shortcuts by the key's own letter, which Windows gives on every layout.
target_sources(kraska_shell PRIVATE shell/AtSpiBridgePortable.cpp shell/BrokenPipePortable.cpp
                                    shell/ClipboardImageWindows.cpp shell/InputSyncWindows.cpp
                                    shell/PhysicalKeysPortable.cpp shell/WindowPlacementWindows.cpp
                                    shell/DisplayConnectionPortable.cpp
                                    shell/CommandLineLocalePortable.cpp
                                    shell/CanvasPresenterPortable.cpp)
# No page to mirror the window in.
target_sources(kraska_shell PRIVATE shell/PageAccessibilityPortable.cpp)
