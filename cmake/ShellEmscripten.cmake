# SPDX-License-Identifier: MIT
# The window in a web browser (Qt for WebAssembly): the page is the window's frame, no AT-SPI bus
# (Qt 6.4's wasm platform has no accessibility bridge at all), the clipboard as Qt's wasm
# platform offers it to the browser, and shortcuts by the key's own letter, as the browser gives
# it.
target_sources(kraska_shell PRIVATE shell/AtSpiBridgePortable.cpp shell/BrokenPipePortable.cpp
                                    shell/ClipboardImagePortable.cpp shell/InputSyncPortable.cpp
                                    shell/PhysicalKeysPortable.cpp shell/WindowPlacementEmscripten.cpp
                                    shell/DisplayConnectionPortable.cpp
                                    shell/CommandLineLocalePortable.cpp
                                    shell/CanvasPresenterPortable.cpp)
# The window's controls mirrored in the page for the browser's accessibility tree.
target_sources(kraska_shell PRIVATE shell/PageAccessibilityEmscripten.cpp)
