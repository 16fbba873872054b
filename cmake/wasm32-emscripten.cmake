# SPDX-License-Identifier: MIT
# WebAssembly with Debian's emscripten, the programs run under node: emscripten's own toolchain
# file, with the processor named as what it is (emscripten calls it x86 by default, which would
# pick x86 vector code) and the programs linked to run as tests do under node.
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The heap grows as the tests need (the undo history's tests hold more than the 16 MiB a program
# starts with) up to the 4 GiB a 32-bit address reaches; the exit status of main, or of a failed
# check's exit, is node's; the stack is the 5 MiB emscripten gives by default.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4GB -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0")
