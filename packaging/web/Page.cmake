# SPDX-License-Identifier: MIT
# The program as a web page (Qt for WebAssembly): kraska.js and kraska.wasm with a page of their
# own, its icons, web app manifest and service worker, gathered in page/ of the build folder with
# gzip and brotli forms beside each file that compresses; that folder is what a web server
# serves (docs/web.md).
set(KRASKA_APP_ID io.github.kraskapaint.kraska)
target_compile_definitions(kraska PRIVATE KRASKA_APP_ID="${KRASKA_APP_ID}")

# The smallest wasm the toolchain gives: emscripten's link at -Oz, which runs binaryen's wasm-opt
# for size over the whole program; wasm-opt once more on what the link gave takes another 0.3 %
# off (the features it may use are those the link used: SIMD, sign extension, mutable
# globals). Link-time optimisation of the program's own code would take
# 0.1 % more off, but the linker then finds the program's references to some of Qt's virtual
# functions with another signature than Qt's definitions, and stands in for them with code that
# traps when called: no LTO.
target_link_options(kraska PRIVATE -Oz)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(KRASKA_WASM_OPT wasm-opt REQUIRED)
find_program(KRASKA_GZIP gzip REQUIRED)
find_program(KRASKA_BROTLI brotli REQUIRED)
set(page_sources kraska.html.in kraska-page.js kraska.webmanifest service-worker.js.in
                 xpm-to-png.py MakePage.cmake PageVersion.cmake)
list(TRANSFORM page_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/page.complete
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_LIST_DIR} -DBUILT=$<TARGET_FILE_DIR:kraska>
            -DPAGE=${CMAKE_BINARY_DIR}/page -DICON=${PROJECT_SOURCE_DIR}/shell/icons/MainIcon.xpm
            -DPYTHON=${Python3_EXECUTABLE} -DWASM_OPT=${KRASKA_WASM_OPT} -DGZIP=${KRASKA_GZIP} -DBROTLI=${KRASKA_BROTLI}
            -P ${CMAKE_CURRENT_LIST_DIR}/MakePage.cmake
    DEPENDS kraska ${page_sources} ${PROJECT_SOURCE_DIR}/shell/icons/MainIcon.xpm
            ${PROJECT_SOURCE_DIR}/packaging/windows/xpm-to-ico.py
    VERBATIM)
add_custom_target(kraska_page ALL DEPENDS ${CMAKE_BINARY_DIR}/page.complete)
