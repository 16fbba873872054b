// SPDX-License-Identifier: MIT
// The undo, redo and copy keys on the keyboard layouts users have, pressed as a keyboard presses
// them: XTest key codes, the key's place on the keyboard, under the layout setxkbmap sets. On a
// layout with no Latin letters (Russian alone) the keys work by the Latin letter printed on
// them; where a layout puts the letters elsewhere (French AZERTY) they keep the letter's meaning.

#include <gtest/gtest.h>
// xcb's XKB header names a member after a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "CanvasInput.h"
#include "FakeInput.h"
#include "ProgramWindow.h"
#include "RealWindowEnvironment.h"
#include "XConnection.h"

namespace {

using namespace std::chrono_literals;

struct TLayout {
    const char* Name;
    const char* Layouts;  // for setxkbmap -layout
    int Group;            // the group locked while the keys are pressed
    std::uint8_t Undo;    // the key marked Z under this layout
    // What the layout's group gives for the key at the US layout's Z, to check it is in force.
    std::uint32_t KeysymAtZ;
};

const TLayout Layouts[] = {
    {"RussianOnly", "ru", 0, PcKey::Z, 0x6D1},           // Cyrillic_ya
    {"UsRussianLatin", "us,ru", 0, PcKey::Z, 'z'},       // the US group active
    {"UsRussianCyrillic", "us,ru", 1, PcKey::Z, 0x6D1},  // the Russian group active
    {"French", "fr", 0, PcKey::W, 'w'},                  // AZERTY: Z is where US has W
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
        x = std::make_unique<TXConnection>(display->Name());
        auto xkb = Owned(
            xcb_xkb_use_extension_reply(x->Get(), xcb_xkb_use_extension(x->Get(), 1, 0), nullptr));
        ASSERT_TRUE(xkb && xkb->supported);
        window = std::make_unique<TProgramWindow>(RealWindowEnvironment::Program(), display->Name(),
                                                  logFile);
        std::this_thread::sleep_for(1s);  // past the start-up clear
        window->Sync();
        window->Focus();
        if (layout.Group != 0) {
            xcb_xkb_latch_lock_state(x->Get(), XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, layout.Group, 0, 0,
                                     0);
            x->Sync();
        }
    }
    void TearDown() override {
        if (window) {
            window->RequestClose();
            EXPECT_EQ(window->WaitForExit(60s), 0);
        }
    }

    // The group in force and what it gives for a key, as the X server has them.
    int Group() {
        auto state = Owned(xcb_xkb_get_state_reply(
            x->Get(), xcb_xkb_get_state(x->Get(), XCB_XKB_ID_USE_CORE_KBD), nullptr));
        return state ? state->lockedGroup : -1;
    }
    std::uint32_t KeysymAt(std::uint8_t key, int group) {
        auto map = Owned(xcb_get_keyboard_mapping_reply(
            x->Get(), xcb_get_keyboard_mapping(x->Get(), key, 1), nullptr));
        // Two columns per group in the core map: its first two levels.
        if (map && 2 * group < map->keysyms_per_keycode)
            return xcb_get_keyboard_mapping_keysyms(map.get())[2 * group];
        return 0;
    }

    // The keys pressed together, once the program has handled them.
    void Chord(std::initializer_list<std::uint8_t> keys) {
        PressChord(*x, keys);
        window->Sync();
    }

    // Painted pixels on the canvas, once the screen shows what is expected or patience ends.
    long Painted(bool wanted) {
        long painted = 0;
        window->ScreenshotShowing(
            [&](const TScreenshot& shot) {
                painted = 0;
                for (int y = CanvasAt.Y; y < CanvasAt.Y + CanvasSize.Y; ++y)
                    for (int x = CanvasAt.X; x < CanvasAt.X + CanvasSize.X; ++x)
                        painted += shot.At(x, y) != 0xFFFFFF;
                return (painted > 0) == wanted;
            },
            wanted ? 10s : 2s);
        return painted;
    }

    void Stroke() {
        window->MoveTo(OnCanvas(*window, {40, 40}));
        window->Press(1);
        window->MoveTo(OnCanvas(*window, {300, 200}));
        window->Release(1);
    }

    std::string logFile;
    std::unique_ptr<TVirtualDisplay> display;
    std::unique_ptr<TProgramWindow> window;
    std::unique_ptr<TXConnection> x;
};

TEST_P(KeyboardLayout, UndoRedoAndCopyWorkByTheKeysMarkedZYAndC) {
    const TLayout& layout = GetParam();
    // The layout and its group are really in force.
    ASSERT_EQ(Group(), layout.Group);
    ASSERT_EQ(KeysymAt(PcKey::Z, layout.Group), layout.KeysymAtZ);

    Stroke();
    ASSERT_GT(Painted(true), 0);
    Chord({PcKey::Control, layout.Undo});
    EXPECT_EQ(Painted(false), 0) << "Ctrl+Z did not take the stroke back";
    Chord({PcKey::Control, PcKey::Y});
    EXPECT_GT(Painted(true), 0) << "Ctrl+Y did not bring it back";
    Chord({PcKey::Control, layout.Undo});
    ASSERT_EQ(Painted(false), 0);
    Chord({PcKey::Control, PcKey::Shift, layout.Undo});
    EXPECT_GT(Painted(true), 0) << "Ctrl+Shift+Z did not bring it back";
    if (layout.Undo != PcKey::Z) {
        // Where this layout has another letter, the key at the US layout's Z is not undo.
        Chord({PcKey::Control, PcKey::Z});
        EXPECT_GT(Painted(true), 0);
        std::this_thread::sleep_for(300ms);
        EXPECT_GT(Painted(true), 0) << "the key marked W took the stroke back";
    }
    Chord({PcKey::Control, PcKey::C});
    EXPECT_NE(window->Clipboard("TARGETS").find("image/png"), std::string::npos)
        << "Ctrl+C put no picture on the clipboard";
    // The group stayed as it was through all that.
    EXPECT_EQ(Group(), layout.Group);
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardLayout, testing::ValuesIn(Layouts),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
