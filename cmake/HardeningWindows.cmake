# SPDX-License-Identifier: MIT
# PE (MinGW-w64): the stack protector's run-time lives in libssp, which only the option on the
# link line brings in; the image may be loaded anywhere (ASLR), including above 4 GiB, and its
# data is never run (DEP). The test Windows.Hardening checks the built program's header.
add_compile_options(-fstack-protector-strong)
add_link_options(-fstack-protector-strong LINKER:--dynamicbase LINKER:--nxcompat
                 LINKER:--high-entropy-va)
