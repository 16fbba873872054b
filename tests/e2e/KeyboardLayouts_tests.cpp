// SPDX-License-Identifier: MIT
// The undo, redo and copy keys on the keyboard layouts users have, pressed as a keyboard presses
// them: XTest key codes, the key's place on the keyboard, under the layout setxkbmap sets. On a
// layout with no Latin letters (Russian alone) the keys work by the Latin letter printed on
// them; where a layout puts the letters elsewhere (French AZERTY) they keep the letter's meaning.

#include <gtest/gtest.h>
#include <xcb/xtest.h>
// xcb's XKB header names a member after a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "ProgramWindow.h"
#include "RealWindowEnvironment.h"
#include "shell/FormLayout.h"

namespace {

using namespace std::chrono_literals;

// XKB key codes of the usual PC keyboard, by the US layout's letters.
constexpr std::uint8_t KeyControl = 37, KeyShift = 50, KeyW = 25, KeyY = 29, KeyZ = 52, KeyC = 54;

struct TLayout {
    const char* Name;
    const char* Layouts;  // for setxkbmap -layout
    int Group;            // the group locked while the keys are pressed
    std::uint8_t Undo;    // the key marked Z under this layout
    // What the layout's group gives for the key at the US layout's Z, to check it is in force.
    std::uint32_t KeysymAtZ;
};

const TLayout Layouts[] = {
    {"RussianOnly", "ru", 0, KeyZ, 0x6D1},           // Cyrillic_ya
    {"UsRussianLatin", "us,ru", 0, KeyZ, 'z'},       // the US group active
    {"UsRussianCyrillic", "us,ru", 1, KeyZ, 0x6D1},  // the Russian group active
    {"French", "fr", 0, KeyW, 'w'},                  // AZERTY: Z is where US has W
};

void PrintTo(const TLayout& layout, std::ostream* out) {
    *out << layout.Name;
}

class KeyboardLayout : public testing::TestWithParam<TLayout> {
protected:
    void SetUp() override {
        const TLayout& layout = GetParam();
        logFile = std::string("KeyboardLayout.") + layout.Name + ".log";
        std::filesystem::remove(logFile);
        display = std::make_unique<TVirtualDisplay>();
        setenv("DISPLAY", display->Name().c_str(), 1);
        ASSERT_EQ(RunCommand({"setxkbmap", "-display", display->Name(), "-layout", layout.Layouts}),
                  0);
        x = xcb_connect(display->Name().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(x));
        auto* xkb = xcb_xkb_use_extension_reply(x, xcb_xkb_use_extension(x, 1, 0), nullptr);
        ASSERT_TRUE(xkb && xkb->supported);
        free(xkb);
        window = std::make_unique<TProgramWindow>(RealWindowEnvironment::Program(), display->Name(),
                                                  logFile);
        std::this_thread::sleep_for(1s);  // past the start-up clear
        window->Sync();
        window->Focus();
        if (layout.Group != 0) {
            xcb_xkb_latch_lock_state(x, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, layout.Group, 0, 0, 0);
            xcb_aux_sync();
        }
    }
    void TearDown() override {
        if (window) {
            window->RequestClose();
            EXPECT_EQ(window->WaitForExit(60s), 0);
        }
        if (x) xcb_disconnect(x);
    }

    void xcb_aux_sync() { free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr)); }

    // The group in force and what it gives for a key, as the X server has them.
    int Group() {
        auto* state =
            xcb_xkb_get_state_reply(x, xcb_xkb_get_state(x, XCB_XKB_ID_USE_CORE_KBD), nullptr);
        const int group = state ? state->lockedGroup : -1;
        free(state);
        return group;
    }
    std::uint32_t KeysymAt(std::uint8_t key, int group) {
        auto* map = xcb_get_keyboard_mapping_reply(x, xcb_get_keyboard_mapping(x, key, 1), nullptr);
        std::uint32_t keysym = 0;
        // Two columns per group in the core map: its first two levels.
        if (map && 2 * group < map->keysyms_per_keycode)
            keysym = xcb_get_keyboard_mapping_keysyms(map)[2 * group];
        free(map);
        return keysym;
    }

    // Presses the keys in turn and releases them the other way round, as fingers do.
    void Chord(std::initializer_list<std::uint8_t> keys) {
        for (std::uint8_t key : keys)
            xcb_test_fake_input(x, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
            xcb_test_fake_input(x, XCB_KEY_RELEASE, *key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_aux_sync();
        window->Sync();
    }

    // Painted pixels on the canvas, once the screen shows what is expected or patience ends.
    long Painted(bool wanted) {
        const auto deadline = std::chrono::steady_clock::now() + (wanted ? 10s : 2s);
        long painted = 0;
        do {
            const TScreenshot shot = window->Screenshot();
            painted = 0;
            using FormLayout::Image1;
            for (int y = Image1.Top; y < Image1.Top + Image1.Height; ++y)
                for (int px = Image1.Left; px < Image1.Left + Image1.Width; ++px)
                    painted += shot.At(px, y) != 0xFFFFFF;
            if ((painted > 0) == wanted) break;
            std::this_thread::sleep_for(50ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return painted;
    }

    void Stroke() {
        const TPoint origin = window->ClientOrigin();
        using FormLayout::Image1;
        window->MoveTo({origin.X + Image1.Left + 40, origin.Y + Image1.Top + 40});
        window->Press(1);
        window->MoveTo({origin.X + Image1.Left + 300, origin.Y + Image1.Top + 200});
        window->Release(1);
    }

    std::string logFile;
    std::unique_ptr<TVirtualDisplay> display;
    std::unique_ptr<TProgramWindow> window;
    xcb_connection_t* x = nullptr;
};

TEST_P(KeyboardLayout, UndoRedoAndCopyWorkByTheKeysMarkedZYAndC) {
    const TLayout& layout = GetParam();
    // The layout and its group are really in force.
    ASSERT_EQ(Group(), layout.Group);
    ASSERT_EQ(KeysymAt(KeyZ, layout.Group), layout.KeysymAtZ);

    Stroke();
    ASSERT_GT(Painted(true), 0);
    Chord({KeyControl, layout.Undo});
    EXPECT_EQ(Painted(false), 0) << "Ctrl+Z did not take the stroke back";
    Chord({KeyControl, KeyY});
    EXPECT_GT(Painted(true), 0) << "Ctrl+Y did not bring it back";
    Chord({KeyControl, layout.Undo});
    ASSERT_EQ(Painted(false), 0);
    Chord({KeyControl, KeyShift, layout.Undo});
    EXPECT_GT(Painted(true), 0) << "Ctrl+Shift+Z did not bring it back";
    if (layout.Undo != KeyZ) {
        // Where this layout has another letter, the key at the US layout's Z is not undo.
        Chord({KeyControl, KeyZ});
        EXPECT_GT(Painted(true), 0);
        std::this_thread::sleep_for(300ms);
        EXPECT_GT(Painted(true), 0) << "the key marked W took the stroke back";
    }
    Chord({KeyControl, KeyC});
    EXPECT_NE(window->Clipboard("TARGETS").find("image/png"), std::string::npos)
        << "Ctrl+C put no picture on the clipboard";
    // The group stayed as it was through all that.
    EXPECT_EQ(Group(), layout.Group);
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardLayout, testing::ValuesIn(Layouts),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
