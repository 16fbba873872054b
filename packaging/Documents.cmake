# SPDX-License-Identifier: MIT
# The documents installed beside the program, where Debian puts them: the manual page in
# English and Russian, the licence as a machine-readable copyright file and the changelog.
# Sets KRASKA_MAINTAINER, the newest changelog entry's maintainer, for the package.

# The changelog is where a release is recorded: its newest entry must be this version.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^kraska \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog has no entry for ${PROJECT_VERSION} on top")
endif()
file(STRINGS ${changelog} newest_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- (.+>)  .*$" "\\1" KRASKA_MAINTAINER "${newest_trailer}")

# Compressed as Debian does (gzip -9n): no name or time stamp, so every build gives the same
# bytes.
function(kraska_install_gzipped source output destination)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/docs/${output}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND gzip -9n -c ${source} > ${compressed}
        DEPENDS ${source}
        VERBATIM)
    install(FILES ${compressed} DESTINATION ${destination})
    set(gzipped_documents ${gzipped_documents} ${compressed} PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/docs/ru)
set(gzipped_documents)
kraska_install_gzipped(${changelog} changelog ${CMAKE_INSTALL_DOCDIR})
kraska_install_gzipped(${CMAKE_CURRENT_LIST_DIR}/kraska.1 kraska.1 ${CMAKE_INSTALL_MANDIR}/man1)
kraska_install_gzipped(${CMAKE_CURRENT_LIST_DIR}/kraska.ru.1 ru/kraska.1
    ${CMAKE_INSTALL_MANDIR}/ru/man1)
add_custom_target(kraska_documents ALL DEPENDS ${gzipped_documents})

# The licence in Debian's machine-readable copyright format, its text taken from LICENSE: the
# lines after the copyright notice, indented, with "." for each empty line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(REGEX MATCH "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$" licence_parts "${licence}")
if(NOT licence_parts)
    message(FATAL_ERROR "LICENSE has no line \"Copyright (c) ...\" followed by the terms")
endif()
set(copyright_holders ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" licence_terms)
string(REGEX REPLACE "\n\n" "\n.\n" licence_terms "${licence_terms}")
string(REGEX REPLACE "\n" "\n " licence_terms " ${licence_terms}")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/docs/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: kraska
Upstream-Contact: ${KRASKA_MAINTAINER}

Files: *
Copyright: ${copyright_holders}
License: MIT

License: MIT
${licence_terms}
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/docs/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
