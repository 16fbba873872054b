# SPDX-License-Identifier: MIT
# Gathers the web page in PAGE from the program as linked in BUILT and the page's sources in
# SOURCE (run by the build after each link of the program; see Page.cmake).
file(REMOVE_RECURSE ${PAGE})
file(MAKE_DIRECTORY ${PAGE})
file(COPY ${BUILT}/kraska.js DESTINATION ${PAGE})
execute_process(COMMAND ${WASM_OPT} -Oz --enable-simd --enable-sign-ext --enable-mutable-globals
                        ${BUILT}/kraska.wasm -o ${PAGE}/kraska.wasm
    COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND ${PYTHON} ${SOURCE}/xpm-to-png.py ${ICON} ${PAGE}/icon 32 192 512
    COMMAND_ERROR_IS_FATAL ANY)
file(COPY ${SOURCE}/kraska.webmanifest DESTINATION ${PAGE})
include(${SOURCE}/PageVersion.cmake)
file(WRITE ${PAGE}.complete "")
