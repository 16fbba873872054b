// SPDX-License-Identifier: MIT
// The layout's letters as X11 and Wayland both read them, from an xkb keymap and its state:
// keymaps compiled here from the layouts' names (Debian's xkb-data), with a group locked, as the
// X server's or the compositor's map and state come to the program.

#include <gtest/gtest.h>

#include <Qt>
#include <cstring>
#include <string>
#include <vector>

#include "shell/PhysicalKeysXkb.h"
#include "support/PcKeys.h"

namespace {

constexpr std::uint32_t AllLetters = (1u << 26) - 1;

TEST(LayoutLettersOfAKeymap, TheActiveGroupComesFirstThenTheOthersInTheLayoutsOrder) {
    const struct {
        const char* layouts;
        const char* variant;
        int group;  // locked
        std::uint8_t key;
        std::vector<int> onKey;
        std::uint32_t anywhere;
    } cases[] = {
        {"us", "", 0, PcKey::Z, {Qt::Key_Z}, AllLetters},
        {"us,de", "", 0, PcKey::Z, {Qt::Key_Z, Qt::Key_Y}, AllLetters},
        {"us,de", "", 1, PcKey::Z, {Qt::Key_Y, Qt::Key_Z}, AllLetters},
        {"de,us", "", 1, PcKey::Y, {Qt::Key_Y, Qt::Key_Z}, AllLetters},
        {"de,us", "", 0, PcKey::Y, {Qt::Key_Z, Qt::Key_Y}, AllLetters},
        {"us,ru", "", 1, PcKey::Z, {0, Qt::Key_Z}, AllLetters},
        {"ru", "", 0, PcKey::Z, {0}, 0},
        // Latin capitals only on the Shift level: no letter without Shift.
        {"il", "", 0, PcKey::Z, {0}, 0},
        {"fr", "bepo", 0, PcKey::Bracketleft, {Qt::Key_Z}, AllLetters},
        {"fr", "bepo", 0, PcKey::Z, {0}, AllLetters},  // à
        {"us", "dvorak", 0, PcKey::Slash, {Qt::Key_Z}, AllLetters},
        {"us", "dvorak", 0, PcKey::Z, {0}, AllLetters},  // ;
    };
    const TXkbContext context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    ASSERT_TRUE(context);
    for (const auto& c : cases) {
        const std::string what = std::string(c.layouts) + "(" + c.variant + ") group " +
                                 std::to_string(c.group) + " key " + std::to_string(c.key);
        // As many variants as layouts, the variant given to the first.
        std::string variants = c.variant;
        for (const char* comma = c.layouts; (comma = std::strchr(comma, ',')); ++comma)
            variants += ',';
        const xkb_rule_names names = {"evdev", "pc105", c.layouts, variants.c_str(), ""};
        const TXkbKeymap keymap(
            xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
        ASSERT_TRUE(keymap) << what;
        const TXkbState state(xkb_state_new(keymap.get()));
        xkb_state_update_mask(state.get(), 0, 0, 0, 0, 0, c.group);
        const TLayoutLetters letters = LayoutLettersOf(keymap.get(), state.get(), c.key);
        EXPECT_TRUE(letters.Known) << what;
        EXPECT_EQ(letters.OnKey, c.onKey) << what;
        EXPECT_EQ(letters.Anywhere, c.anywhere) << what;
    }
}

}  // namespace
