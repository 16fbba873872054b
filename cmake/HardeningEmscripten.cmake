# SPDX-License-Identifier: MIT
# WebAssembly has neither a stack protector nor relocations to protect: its stack of return
# addresses is out of the program's reach and its code is never written to (emscripten's C
# library has no stack protector's guard either).
