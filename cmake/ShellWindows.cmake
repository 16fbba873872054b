# SPDX-License-Identifier: MIT
# The window on Windows: the frame as Windows gives it, and no AT-SPI bus.
target_sources(kraska_shell PRIVATE shell/AtSpiBridgeWindows.cpp shell/WindowPlacementWindows.cpp)
