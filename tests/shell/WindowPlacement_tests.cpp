// SPDX-License-Identifier: MIT
// Where the window's outer frame goes on a screen's free area.

#include <gtest/gtest.h>

#include "shell/WindowPlacement.h"

namespace {

// The frame's size is first cut to the area's, then its position is shifted just far enough to
// fit. On 1024 x 768 the right edge, 212 + 972 = 1184, overhangs by 160 and the bottom, 181 + 640
// = 821, by 53, which gives 52,128.
TEST(WindowPlacement, TheFrameStaysWhereItFitsAndIsMovedAndShrunkTheLeastWayOntoTheArea) {
    const QRect wanted(212, 181, 972, 640);
    const struct {
        const char* screen;
        QRect available;
        QRect placed;
    } cases[] = {
        {"fits with room to spare", {0, 0, 1280, 1024}, wanted},
        {"fits exactly", {212, 181, 972, 640}, wanted},
        {"1024 x 768: left and up by the overhang", {0, 0, 1024, 768}, {52, 128, 972, 640}},
        {"800 x 600: shrunk to the whole area", {0, 0, 800, 600}, {0, 0, 800, 600}},
        {"panel along the top", {0, 200, 1280, 824}, {212, 200, 972, 640}},
        {"panel along the left, 1024 wide", {300, 0, 724, 768}, {300, 128, 724, 640}},
        {"narrow and tall", {0, 0, 900, 2000}, {0, 181, 900, 640}},
        {"a second screen to the right", {1280, 0, 1920, 1080}, {1280, 181, 972, 640}},
        {"a second screen above", {0, -1080, 1920, 1080}, {212, -640, 972, 640}},
    };
    for (const auto& [screen, available, placed] : cases) {
        const QRect got = PlaceOnto(wanted, available);
        EXPECT_EQ(got, placed) << screen << ": got " << got.x() << "," << got.y() << " "
                               << got.width() << "x" << got.height();
        // Checked independently of the table, so an expected rectangle that itself leaves the area
        // cannot pass unnoticed.
        EXPECT_TRUE(available.contains(got)) << screen;
    }
}

}  // namespace
