// SPDX-License-Identifier: MIT
#pragma once

// KRASKA_ASAN is defined when the program is built with AddressSanitizer, by GCC or clang.
#if defined(__SANITIZE_ADDRESS__)
#define KRASKA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KRASKA_ASAN 1
#endif
#endif
