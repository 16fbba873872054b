# SPDX-License-Identifier: MIT
# Gathers the web page in PAGE from the program as linked in BUILT and the page's sources in
# SOURCE (run by the build after each link of the program; see Page.cmake).
file(REMOVE_RECURSE ${PAGE})
file(MAKE_DIRECTORY ${PAGE})
file(COPY ${BUILT}/kraska.js DESTINATION ${PAGE})
execute_process(COMMAND ${WASM_OPT} -Oz --enable-simd --enable-sign-ext --enable-mutable-globals
                        ${BUILT}/kraska.wasm -o ${PAGE}/kraska.wasm
    COMMAND_ERROR_IS_FATAL ANY)
file(SIZE ${PAGE}/kraska.wasm KRASKA_WASM_BYTES)

execute_process(COMMAND ${PYTHON} ${SOURCE}/xpm-to-png.py ${ICON} ${PAGE}/icon 32 192 512
    COMMAND_ERROR_IS_FATAL ANY)
configure_file(${SOURCE}/kraska.html.in ${PAGE}/kraska.html @ONLY)
configure_file(${SOURCE}/kraska-page.js ${PAGE}/kraska-page.js @ONLY)
file(COPY ${SOURCE}/kraska.webmanifest DESTINATION ${PAGE})

# The service worker keeps every file of the page, under a name that changes with any of them.
set(files kraska.html kraska-page.js kraska.js kraska.wasm kraska.webmanifest icon-32.png
          icon-192.png icon-512.png)
set(contents "")
set(quoted "")
foreach(file ${files})
    file(SHA256 ${PAGE}/${file} hash)
    string(APPEND contents "${hash} ${file}\n")
    list(APPEND quoted "\"${file}\"")
endforeach()
list(JOIN quoted ", " KRASKA_PAGE_FILES)
string(SHA256 KRASKA_PAGE_HASH "${contents}")
string(SUBSTRING ${KRASKA_PAGE_HASH} 0 16 KRASKA_PAGE_HASH)
configure_file(${SOURCE}/service-worker.js.in ${PAGE}/service-worker.js @ONLY)

# The forms a web server sends to browsers that take them, beside each file that compresses
# (the icons are compressed already): gzip at its best, without a name or time in it, and brotli
# at its best.
foreach(file kraska.html kraska-page.js kraska.js kraska.wasm kraska.webmanifest service-worker.js)
    execute_process(COMMAND ${GZIP} -9 -n -k ${PAGE}/${file} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${BROTLI} -q 11 -k ${PAGE}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(WRITE ${PAGE}.complete "")
