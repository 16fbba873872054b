// SPDX-License-Identifier: MIT
// Which stamp kernels an x86 processor gets, against the processor's own answer read here with
// cpuid, apart from the dispatcher's way of asking: a check that asks for the wrong feature, or a
// choice that takes a narrower set, runs the wrong code on some processor while it passes on
// this one. scripts/test-cross plays processors without AVX2 and without SSE2 under qemu.
#include <cpuid.h>
#include <gtest/gtest.h>

#include "painting/StampKernel.h"

namespace {

struct TX86Features {
    bool Sse2 = false;
    bool Avx2 = false;  // the instructions, and the system saving the YMM registers they use
};

TX86Features ReadCpuid() {
    TX86Features features;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return features;  // a 486 or older
    features.Sse2 = (edx & bit_SSE2) != 0;
    // AVX2 code needs the system to save the YMM state on a switch: XCR0 bits 1 (SSE) and 2
    // (AVX), readable with xgetbv once the system set OSXSAVE.
    if ((ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0) return features;
    unsigned xcr0 = 0, xcr0High = 0;
    __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
    if ((xcr0 & 6) != 6 || __get_cpuid_max(0, nullptr) < 7) return features;
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    features.Avx2 = (ebx & bit_AVX2) != 0;
    return features;
}

TEST(StampKernelOnX86, EachSetIsAvailableExactlyWhereTheProcessorHasIt) {
    const TX86Features has = ReadCpuid();
    std::cout << "[ cpuid    ] SSE2 " << (has.Sse2 ? "yes" : "no") << ", AVX2 "
              << (has.Avx2 ? "yes" : "no") << std::endl;
    EXPECT_TRUE(StampIsaAvailable(TStampIsa::Plain));
    EXPECT_EQ(StampIsaAvailable(TStampIsa::Sse2), has.Sse2);
    EXPECT_EQ(StampIsaAvailable(TStampIsa::Avx2), has.Avx2);
    EXPECT_FALSE(StampIsaAvailable(TStampIsa::Neon));
}

TEST(StampKernelOnX86, TheWidestSetTheProcessorHasIsChosen) {
    const TX86Features has = ReadCpuid();
    const TStampIsa widest = has.Avx2   ? TStampIsa::Avx2
                             : has.Sse2 ? TStampIsa::Sse2
                                        : TStampIsa::Plain;
    EXPECT_EQ(FastestStampIsa(), widest);
}

}  // namespace
