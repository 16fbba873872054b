# SPDX-License-Identifier: MIT
# WebAssembly with Debian's emscripten, the programs run under node: the toolchain of the
# program for web pages, with the programs linked to run as tests do under node.
include(${CMAKE_CURRENT_LIST_DIR}/wasm32-emscripten-page.cmake)

# The heap grows as the tests need (the undo history's tests hold more than the 16 MiB a program
# starts with) up to the 4 GiB a 32-bit address reaches; the exit status of main, or of a failed
# check's exit, is node's; the stack is the 5 MiB emscripten gives by default.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4GB -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0")
