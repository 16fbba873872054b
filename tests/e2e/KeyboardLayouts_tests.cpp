// SPDX-License-Identifier: MIT
// The undo, redo and copy keys on the keyboard layouts users have, pressed as a keyboard presses
// them: XTest key codes, the key's place on the keyboard, under the layout setxkbmap sets. On a
// layout with no Latin letters (Russian alone) the keys work by the Latin letter printed on
// them; where a layout puts the letters elsewhere (French AZERTY) they keep the letter's meaning.
// The same again with the program a client of a Wayland compositor (Weston), which takes the
// layout and its group from the X server it runs on and gives the program its own keyboard map.

#include <gtest/gtest.h>
// xcb's XKB header names a member after a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "CanvasInput.h"
#include "FakeInput.h"
#include "ProgramWindow.h"
#include "RealWindowEnvironment.h"
#include "WestonSession.h"
#include "XConnection.h"

namespace {

using namespace std::chrono_literals;

struct TLayout {
    const char* Name;
    const char* Layouts;  // for setxkbmap -layout
    const char* Variant;  // for setxkbmap -variant
    int Group;            // the group locked while the keys are pressed
    // The keys marked Z, Y and C under this layout.
    std::uint8_t Z, Y, C;
    // What the layout's group gives for the key at the US layout's Z, to check it is in force.
    std::uint32_t KeysymAtZ;
    // Whether the group has Latin letters: then the marked keys give them, and the keys at the US
    // layout's places of Z, Y and C, where they sit elsewhere, are no shortcuts.
    bool Latin;
};

// Keysyms as the X server names them.
constexpr std::uint32_t Cyrillic_ya = 0x6D1, Ukrainian_ya = 0x6D1, Greek_zeta = 0x7E6,
                        hebrew_zain = 0xCE6, arabic_hamzaonyeh = 0x5C6, agrave = 0xE0;

const TLayout Layouts[] = {
    {"Us", "us", "", 0, PcKey::Z, PcKey::Y, PcKey::C, 'z', true},
    {"RussianOnly", "ru", "", 0, PcKey::Z, PcKey::Y, PcKey::C, Cyrillic_ya, false},
    {"UsRussianLatin", "us,ru", "", 0, PcKey::Z, PcKey::Y, PcKey::C, 'z', true},
    {"UsRussianCyrillic", "us,ru", "", 1, PcKey::Z, PcKey::Y, PcKey::C, Cyrillic_ya, false},
    {"Ukrainian", "ua", "", 0, PcKey::Z, PcKey::Y, PcKey::C, Ukrainian_ya, false},
    {"Greek", "gr", "", 0, PcKey::Z, PcKey::Y, PcKey::C, Greek_zeta, false},
    // Latin capitals on the Shift level: Ctrl+Shift+Z is still the key marked Z with Shift.
    {"Hebrew", "il", "", 0, PcKey::Z, PcKey::Y, PcKey::C, hebrew_zain, false},
    {"Arabic", "ara", "", 0, PcKey::Z, PcKey::Y, PcKey::C, arabic_hamzaonyeh, false},
    {"German", "de", "", 0, PcKey::Y, PcKey::Z, PcKey::C, 'y', true},  // QWERTZ
    // Two Latin groups that put Z and Y in each other's places: only the active one counts.
    {"UsGermanGerman", "us,de", "", 1, PcKey::Y, PcKey::Z, PcKey::C, 'y', true},
    {"GermanUsUs", "de,us", "", 1, PcKey::Z, PcKey::Y, PcKey::C, 'z', true},
    {"French", "fr", "", 0, PcKey::W, PcKey::Y, PcKey::C, 'w', true},  // AZERTY
    {"FrenchBepo", "fr", "bepo", 0, PcKey::Bracketleft, PcKey::X, PcKey::H, agrave, true},
    {"UsDvorak", "us", "dvorak", 0, PcKey::Slash, PcKey::T, PcKey::I, ';', true},
};

// A layout, and whether the program runs as an X11 client or as a client of Weston.
struct TCase {
    const TLayout* Layout;
    bool UnderWeston;
};

void PrintTo(const TCase& each, std::ostream* out) {
    *out << each.Layout->Name << (each.UnderWeston ? " under Weston" : "");
}

std::vector<TCase> Cases(bool underWeston) {
    std::vector<TCase> cases;
    for (const TLayout& layout : Layouts) cases.push_back({&layout, underWeston});
    return cases;
}

class KeyboardLayout : public testing::TestWithParam<TCase> {
protected:
    void SetUp() override {
        const TLayout& layout = *GetParam().Layout;
        underWeston = GetParam().UnderWeston;
        logFile = std::string(underWeston ? "KeyboardLayoutUnderWeston." : "KeyboardLayout.") +
                  layout.Name + ".log";
        std::filesystem::remove(logFile);
        display = std::make_unique<TVirtualDisplay>();
        setenv("DISPLAY", display->Name().c_str(), 1);
        ASSERT_EQ(RunCommand({"setxkbmap", "-display", display->Name(), "-layout", layout.Layouts,
                              "-variant", layout.Variant}),
                  0);
        x = std::make_unique<TXConnection>(display->Name());
        auto xkb = Owned(
            xcb_xkb_use_extension_reply(x->Get(), xcb_xkb_use_extension(x->Get(), 1, 0), nullptr));
        ASSERT_TRUE(xkb && xkb->supported);
        if (underWeston)
            window = std::make_unique<TWestonSession>(RealWindowEnvironment::Program(),
                                                      display->Name(), logFile);
        else
            window = std::make_unique<TProgramWindow>(RealWindowEnvironment::Program(),
                                                      display->Name(), logFile);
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
            // Weston's kiosk shell has no close button: the program is ended by a signal there.
            const std::optional<int> status = window->WaitForExit(60s);
            if (underWeston)
                EXPECT_TRUE(status);
            else
                EXPECT_EQ(status, 0);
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

    // Whether the clipboard offers a picture, once it shows what is expected or patience ends:
    // the program takes the clipboard as it handles the key, a moment after the X server has
    // the key; until then, on the test's own X server, nothing owns it.
    bool ClipboardHoldsAPicture(bool wanted) {
        const auto deadline = std::chrono::steady_clock::now() + (wanted ? 10s : 1s);
        for (;;) {
            std::string targets;
            try {
                targets = window->Clipboard("TARGETS");
            } catch (const std::runtime_error&) {
            }
            const bool holds = targets.find("image/png") != std::string::npos;
            if (holds == wanted || std::chrono::steady_clock::now() > deadline) return holds;
            std::this_thread::sleep_for(20ms);
        }
    }

    void Stroke() {
        window->MoveTo(OnCanvas(*window, {40, 40}));
        window->Press(1);
        window->MoveTo(OnCanvas(*window, {300, 200}));
        window->Release(1);
        // Weston draws the pointer into its output, which the screenshots show.
        if (underWeston)
            window->MoveTo({TWestonSession::OutputSize.X - 1, TWestonSession::OutputSize.Y - 1});
    }

    std::string logFile;
    std::unique_ptr<TVirtualDisplay> display;
    std::unique_ptr<TRunningProgram> window;
    std::unique_ptr<TXConnection> x;
    bool underWeston = false;
};

TEST_P(KeyboardLayout, UndoRedoAndCopyWorkByTheKeysMarkedZYAndC) {
    const TLayout& layout = *GetParam().Layout;
    // The layout and its group are really in force, with its letters where the table has them.
    ASSERT_EQ(Group(), layout.Group);
    ASSERT_EQ(KeysymAt(PcKey::Z, layout.Group), layout.KeysymAtZ);
    if (layout.Latin) {
        EXPECT_EQ(KeysymAt(layout.Z, layout.Group), std::uint32_t('z'));
        EXPECT_EQ(KeysymAt(layout.Y, layout.Group), std::uint32_t('y'));
        EXPECT_EQ(KeysymAt(layout.C, layout.Group), std::uint32_t('c'));
    }

    Stroke();
    ASSERT_GT(Painted(true), 0);
    Chord({PcKey::Control, layout.Z});
    EXPECT_EQ(Painted(false), 0) << "Ctrl+Z did not take the stroke back";
    Chord({PcKey::Control, layout.Y});
    EXPECT_GT(Painted(true), 0) << "Ctrl+Y did not bring it back";
    Chord({PcKey::Control, layout.Z});
    ASSERT_EQ(Painted(false), 0);
    Chord({PcKey::Control, PcKey::Shift, layout.Z});
    EXPECT_GT(Painted(true), 0) << "Ctrl+Shift+Z did not bring it back";
    // Two strokes, one taken back: Ctrl+Shift+Z brings back that one and takes nothing.
    Chord({PcKey::Control, PcKey::Shift, layout.Z});
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(Painted(true), 0) << "Ctrl+Shift+Z took the stroke back";
    Chord({PcKey::Control, layout.C});
    EXPECT_TRUE(ClipboardHoldsAPicture(true)) << "Ctrl+C put no picture on the clipboard";
    // The group stayed as it was through all that.
    EXPECT_EQ(Group(), layout.Group);
}

// Where a Latin layout puts Z, Y and C elsewhere, the keys at the US layout's places of them are
// other keys: with Ctrl they neither take back, bring back nor copy.
TEST_P(KeyboardLayout, KeysAtTheUsPlacesOfZYAndCAreNoShortcutsWhereTheLettersSitElsewhere) {
    const TLayout& layout = *GetParam().Layout;
    const auto marked = [&](std::uint8_t key) {
        return key == layout.Z || key == layout.Y || key == layout.C;
    };
    if (!layout.Latin || (marked(PcKey::Z) && marked(PcKey::Y) && marked(PcKey::C)))
        GTEST_SKIP() << "the layout has the letters at the US places, or none";
    ASSERT_EQ(KeysymAt(PcKey::Z, layout.Group), layout.KeysymAtZ);
    Stroke();
    ASSERT_GT(Painted(true), 0);
    // With a stroke to take back, the keys at Z's and C's places take nothing back.
    for (const std::uint8_t place : {PcKey::Z, PcKey::C}) {
        if (marked(place)) continue;
        Chord({PcKey::Control, place});
        std::this_thread::sleep_for(300ms);
        EXPECT_GT(Painted(true), 0)
            << "Ctrl with the key at the US place " << int(place) << " took the stroke back";
    }
    EXPECT_FALSE(ClipboardHoldsAPicture(false)) << "a key at the US layout's C place copied";
    // With a stroke to bring back, neither the key at Z's place with Shift nor that at Y's.
    Chord({PcKey::Control, layout.Z});
    ASSERT_EQ(Painted(false), 0);
    if (!marked(PcKey::Z)) {
        Chord({PcKey::Control, PcKey::Shift, PcKey::Z});
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(Painted(false), 0) << "Ctrl+Shift with the key at the US Z place brought it back";
    }
    if (!marked(PcKey::Y)) {
        Chord({PcKey::Control, PcKey::Y});
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(Painted(false), 0) << "Ctrl with the key at the US Y place brought it back";
    }
}

// The layout replaced while the program runs, then a second group switched to and back: each
// key goes by the letter it gives at the moment it is pressed. Weston hands its clients the new
// keyboard map as the X server's changes, and the new group as it is locked.
class KeyboardLayoutChange : public KeyboardLayout {
protected:
    void SetLayout(const char* layouts) {
        ASSERT_EQ(RunCommand({"setxkbmap", "-display", display->Name(), "-layout", layouts}), 0);
        x->Sync();
    }
    void LockGroup(int group) {
        xcb_xkb_latch_lock_state(x->Get(), XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, group, 0, 0, 0);
        x->Sync();
    }
    // Ctrl with the key that takes the stroke back, then with the one that brings it back.
    void UndoAndRedoBy(std::uint8_t undo, std::uint8_t redo, const char* when) {
        // Weston takes the X server's change on its own time.
        if (underWeston) std::this_thread::sleep_for(500ms);
        Chord({PcKey::Control, undo});
        EXPECT_EQ(Painted(false), 0)
            << when << ": Ctrl with key " << int(undo) << " took nothing back";
        Chord({PcKey::Control, redo});
        EXPECT_GT(Painted(true), 0)
            << when << ": Ctrl with key " << int(redo) << " brought nothing back";
    }
};

TEST_P(KeyboardLayoutChange, ShortcutsFollowALayoutAndAGroupChangedWhileRunning) {
    ASSERT_EQ(KeysymAt(PcKey::Z, 0), std::uint32_t('z'));
    Stroke();
    ASSERT_GT(Painted(true), 0);
    UndoAndRedoBy(PcKey::Z, PcKey::Y, "us, as started");
    SetLayout("de");
    ASSERT_EQ(KeysymAt(PcKey::Z, 0), std::uint32_t('y'));
    UndoAndRedoBy(PcKey::Y, PcKey::Z, "de, set while running");
    SetLayout("de,us");
    LockGroup(1);
    ASSERT_EQ(Group(), 1);
    UndoAndRedoBy(PcKey::Z, PcKey::Y, "de,us with US locked");
    LockGroup(0);
    ASSERT_EQ(Group(), 0);
    UndoAndRedoBy(PcKey::Y, PcKey::Z, "de,us with German locked again");
}

const TCase UsAsStarted[] = {{&Layouts[0], false}, {&Layouts[0], true}};

INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardLayoutChange, testing::Values(UsAsStarted[0]),
                         [](const auto& info) { return std::string(info.param.Layout->Name); });
INSTANTIATE_TEST_SUITE_P(UnderWeston, KeyboardLayoutChange, testing::Values(UsAsStarted[1]),
                         [](const auto& info) { return std::string(info.param.Layout->Name); });

INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardLayout, testing::ValuesIn(Cases(false)),
                         [](const auto& info) { return std::string(info.param.Layout->Name); });
INSTANTIATE_TEST_SUITE_P(UnderWeston, KeyboardLayout, testing::ValuesIn(Cases(true)),
                         [](const auto& info) { return std::string(info.param.Layout->Name); });

}  // namespace
