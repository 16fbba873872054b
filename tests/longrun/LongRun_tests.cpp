// SPDX-License-Identifier: MIT
#include "longrun/LongRun.h"

#include <gtest/gtest.h>

namespace {

// The canvas hashes of the long session as painted by a build whose stroke line and mixes were
// the x87 unit's own long double arithmetic on x86-64. Every build, for any processor, must
// paint the same canvases.
TEST(LongRun, EveryCheckpointHashIsTheX87One) {
    const std::vector<std::uint64_t> expected = {
        0x6735a330694536f9, 0xb472c31984a6b0ab, 0xb0f67b886f396def, 0xf4984aae2e82582e,
        0xba3ac0659da24cb1, 0xf86343791586de7d, 0x6951e33a0119cf71, 0x39cc4fc8ed0d7ad4,
        0xe98e083cc5f16e58, 0x97be0899bb5c996e,
    };
    const std::vector<std::uint64_t> hashes = long_run::PlayAndHash();
    ASSERT_EQ(hashes.size(), expected.size());
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        EXPECT_EQ(hashes[i], expected[i]) << "at move " << (i + 1) * long_run::CheckpointEvery;
    }
}

}  // namespace
