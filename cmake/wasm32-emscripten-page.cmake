# SPDX-License-Identifier: MIT
# WebAssembly with Debian's emscripten: emscripten's own toolchain file, with the processor named
# as what it is (emscripten calls it x86 by default, which would pick x86 vector code). The
# program for web pages is built with it (Qt's toolchain file chain-loads it); the core's tests
# add what running under node needs (wasm32-emscripten.cmake).
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
