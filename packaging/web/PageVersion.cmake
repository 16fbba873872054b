# SPDX-License-Identifier: MIT
# Names this build of the page by its contents, in the page's folder PAGE, from the templates in
# SOURCE: the loader asks for the program's files by their contents' hashes, the service worker
# keeps every file under a cache named after all of them, and beside each file that compresses
# lie its gzip and brotli forms. MakePage.cmake ends with it; it runs alone too, over a page's
# folder whose files changed (-DSOURCE=... -DPAGE=... -P PageVersion.cmake).
if(NOT GZIP)
    find_program(GZIP gzip REQUIRED)
endif()
if(NOT BROTLI)
    find_program(BROTLI brotli REQUIRED)
endif()
file(REMOVE ${PAGE}/service-worker.js)

function(short_hash file variable)
    file(SHA256 ${file} hash)
    string(SUBSTRING ${hash} 0 16 hash)
    set(${variable} ${hash} PARENT_SCOPE)
endfunction()

# The program's two files go by their contents: a page names exactly the program built with it,
# so a cache never hands a new page an old program.
file(SIZE ${PAGE}/kraska.wasm KRASKA_WASM_BYTES)
short_hash(${PAGE}/kraska.js KRASKA_JS_HASH)
short_hash(${PAGE}/kraska.wasm KRASKA_WASM_HASH)
configure_file(${SOURCE}/kraska.html.in ${PAGE}/kraska.html @ONLY)
configure_file(${SOURCE}/kraska-page.js ${PAGE}/kraska-page.js @ONLY)

# What the service worker keeps: each file as the page asks for it, with its SHA-256, so that it
# takes a copy only of the very bytes this build has, wherever the copy comes from.
set(files kraska.html kraska-page.js "kraska.js?${KRASKA_JS_HASH}" "kraska.wasm?${KRASKA_WASM_HASH}"
          kraska.webmanifest icon-32.png icon-192.png icon-512.png)
set(contents "")
set(entries "")
foreach(file ${files})
    string(REGEX REPLACE "\\?.*" "" name "${file}")
    file(SHA256 ${PAGE}/${name} hash)
    string(APPEND contents "${hash} ${file}\n")
    list(APPEND entries "  [\"${file}\", \"${hash}\"]")
endforeach()
list(JOIN entries ",\n" KRASKA_PAGE_FILES)
string(SHA256 KRASKA_PAGE_HASH "${contents}")
string(SUBSTRING ${KRASKA_PAGE_HASH} 0 16 KRASKA_PAGE_HASH)
configure_file(${SOURCE}/service-worker.js.in ${PAGE}/service-worker.js @ONLY)

# The forms a web server sends to browsers that take them, beside each file that compresses
# (the icons are compressed already): gzip at its best, without a name or time in it, and brotli
# at its best. A form made after its file was last changed is kept (brotli takes 15 s over the
# wasm; a run over a changed folder redoes only what changed).
foreach(file kraska.html kraska-page.js kraska.js kraska.wasm kraska.webmanifest service-worker.js)
    foreach(form gz br)
        if(EXISTS ${PAGE}/${file}.${form} AND NOT ${PAGE}/${file} IS_NEWER_THAN ${PAGE}/${file}.${form})
            continue()
        endif()
        file(REMOVE ${PAGE}/${file}.${form})
        if(form STREQUAL gz)
            execute_process(COMMAND ${GZIP} -9 -n -k ${PAGE}/${file} COMMAND_ERROR_IS_FATAL ANY)
        else()
            execute_process(COMMAND ${BROTLI} -q 11 -k ${PAGE}/${file} COMMAND_ERROR_IS_FATAL ANY)
        endif()
        # Both give the form the file's own time; it is the time it was made that counts.
        file(TOUCH ${PAGE}/${file}.${form})
    endforeach()
endforeach()
