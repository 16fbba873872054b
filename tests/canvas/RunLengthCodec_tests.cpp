// SPDX-License-Identifier: MIT
#include "canvas/RunLengthCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using Words = std::vector<std::uint32_t>;
constexpr std::uint32_t Repeat = 0x80000000u;  // a header's repeat flag

Words Packed(const std::vector<Words>& pushes) {
    Words out;
    TRunLengthPacker packer(out);
    for (const Words& words : pushes) packer.Push(words.data(), words.size());
    packer.Finish();
    return out;
}

// The code written out by hand: three equal words or more are a repeat token (header, word),
// anything else goes into literal tokens (header with the count, the words as they are).
TEST(RunLengthCodec, PacksRepeatsOfThreeOrMoreAndKeepsTheRestAsItIs) {
    const struct {
        const char* name;
        std::vector<Words> pushes;
        Words packed;
    } cases[] = {
        {"nothing", {}, {}},
        {"an empty push", {{}}, {}},
        {"one word", {{7}}, {1, 7}},
        {"two equal words stay literal", {{7, 7}}, {2, 7, 7}},
        {"three equal words repeat", {{7, 7, 7}}, {Repeat | 3, 7}},
        {"literal, repeat, literal", {{1, 2, 2, 2, 3}}, {1, 1, Repeat | 3, 2, 1, 3}},
        {"a repeat across pushes", {{4, 4}, {4}, {4, 5}}, {Repeat | 4, 4, 1, 5}},
        {"literals across pushes", {{1, 2}, {3}}, {3, 1, 2, 3}},
        {"pairs stay literal", {{1, 1, 2, 2, 3, 3}}, {6, 1, 1, 2, 2, 3, 3}},
        {"words with the flag's bit", {{Repeat, Repeat | 1}}, {2, Repeat, Repeat | 1}},
    };
    for (const auto& [name, pushes, packed] : cases) EXPECT_EQ(Packed(pushes), packed) << name;
}

// Whatever was packed reads back the same into both outputs, in pieces of any lengths.
TEST(RunLengthCodec, ReadsBackWhatWasPackedInPiecesOfAnyLength) {
    std::mt19937 random(5);
    for (int trial = 0; trial < 200; ++trial) {
        Words words;
        while (words.size() < 300) {
            // Stretches of one word, of lengths around the repeat's threshold and longer.
            const std::uint32_t word = random() % 4;
            words.insert(words.end(), 1 + random() % (trial % 2 ? 5 : 40), word);
        }
        const Words packed = Packed({words});
        Words out(words.size()), alsoOut(words.size());
        TRunLengthReader reader(packed);
        for (std::size_t at = 0; at < words.size();) {
            const std::size_t n = std::min<std::size_t>(1 + random() % 20, words.size() - at);
            reader.WriteTo(out.data() + at, alsoOut.data() + at, n);
            at += n;
        }
        ASSERT_EQ(out, words) << "trial " << trial;
        ASSERT_EQ(alsoOut, words) << "trial " << trial;
    }
}

}  // namespace
