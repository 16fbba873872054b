// SPDX-License-Identifier: MIT
// Working the window from the keyboard alone.

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "WindowFixture.h"
#include "brushes/RoundBrush.h"
#include "shell/TColorBox.h"
#include "shell/TTrackBar.h"
#include "support/PcKeys.h"

namespace {

using Keyboard = WindowTest;

TEST_F(Keyboard, ShiftTabWalksTheControlsBackwards) {
    const QWidget* order[] = {form->Image1,  form->Button3,   form->TrackBar2, form->Button2,
                              form->Button1, form->ColorBox1, form->TrackBar1};
    for (const QWidget* previous : order) {
        QTest::keyClick(window(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), previous) << previous->metaObject()->className();
    }
}

// Painting on the canvas leaves the focus where it was, and the keys work there as anywhere.
TEST_F(Keyboard, PaintingLeavesTheFocusAndTheKeysWorkOnTheCanvas) {
    form->ColorBox1->setFocus();
    Drag({{40, 40}, {200, 90}});
    EXPECT_EQ(QApplication::focusWidget(), form->ColorBox1);
    EXPECT_FALSE(AllWhite(form->Image1->Canvas()));
    form->Image1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(AllWhite(form->Image1->Canvas()));
}

TEST_F(Keyboard, SlidersAnswerArrowsPageKeysHomeAndEnd) {
    const struct {
        Qt::Key key;
        int position;
    } steps[] = {
        {Qt::Key_Right, 6},    {Qt::Key_Up, 7},   {Qt::Key_Left, 6},     {Qt::Key_Down, 5},
        {Qt::Key_PageUp, 7},   {Qt::Key_End, 10}, {Qt::Key_Right, 10},   {Qt::Key_PageUp, 10},
        {Qt::Key_PageDown, 8}, {Qt::Key_Home, 0}, {Qt::Key_PageDown, 0}, {Qt::Key_Left, 0},
        {Qt::Key_Up, 1},
    };
    for (TTrackBar* slider : {form->TrackBar1, form->TrackBar2}) {
        slider->setValue(5);
        slider->setFocus();
        for (const auto& [key, position] : steps) {
            Key(key);
            EXPECT_EQ(slider->value(), position) << "key " << int(key);
        }
    }
    // Each key press ends by making the brush again, so it has the size slider's last position.
    TRaster preview = form->Image2->Canvas();
    EXPECT_EQ(form->Session->Brush(), MakeRoundBrush(preview, clBlue, 1));
}

TEST_F(Keyboard, ArrowsHomeAndEndStepThroughTheColourList) {
    const struct {
        Qt::Key key;
        TColor color;
    } steps[] = {
        {Qt::Key_Up, 0x00FFFF},  // clYellow comes before clBlue
        {Qt::Key_Home, clBlack},        {Qt::Key_Up, clBlack},
        {Qt::Key_Down, 0x000080},       {Qt::Key_End, SystemColor(8)},  // clWindowText
        {Qt::Key_Down, SystemColor(8)},
    };
    form->ColorBox1->setFocus();
    for (const auto& [key, color] : steps) {
        Key(key);
        EXPECT_EQ(form->Session->PaintColor(), color) << "key " << int(key);
    }
}

TEST_F(Keyboard, TheColourListOpensAndTakesAnEntryFromTheKeyboard) {
    TColorBox* box = form->ColorBox1;
    box->setFocus();
    for (const QKeyCombination opener :
         {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::AltModifier, Qt::Key_Down)}) {
        const int before = box->currentIndex();
        QTest::keyClick(window(), opener.key(), opener.keyboardModifiers());
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }));
        QWindow* list = box->view()->window()->windowHandle();
        // Each step chooses, as it does in the closed list.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(form->Session->PaintColor(), box->ValueAt(before + 1));
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(form->Session->PaintColor(), box->ValueAt(before + 2));
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible(); }));
        EXPECT_EQ(box->currentIndex(), before + 2);
        EXPECT_EQ(form->Session->PaintColor(), box->ValueAt(before + 2));
    }
}

// Space works a button exactly as a click does: the same window state follows from either.
struct Button {
    const char* name;
    QPushButton* TForm1::*control;
};
void PrintTo(const Button& button, std::ostream* out) {
    *out << button.name;
}

class SpaceOnAButton : public WindowTest, public testing::WithParamInterface<Button> {};

struct WindowState {
    TRaster canvas, preview;
    TBrushPoints brush;
    TColor paintColor;

    explicit WindowState(TForm1& form)
        : canvas(form.Image1->Canvas()),
          preview(form.Image2->Canvas()),
          brush(form.Session->Brush()),
          paintColor(form.Session->PaintColor()) {}
    bool operator==(const WindowState& other) const {
        return SamePixels(canvas, other.canvas) && SamePixels(preview, other.preview) &&
               brush == other.brush && paintColor == other.paintColor;
    }
};

// The key on the focused button of one window, a click on the same button of another built
// alike: both windows end in the same state, another than they started from.
void ExpectKeyDoesWhatAClickDoes(TForm1& form, QPushButton* TForm1::*control, Qt::Key key,
                                 Qt::KeyboardModifiers modifiers) {
    TForm1 clicked;
    clicked.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clicked));
    for (TForm1* window : {&form, &clicked}) {
        window->Timer1->stop();  // its clearing would race the comparison
        window->Image1->Canvas().SetPixel(20, 20, clBlack);
        window->ColorBox1->SetSelected(0x00FF00);
    }
    const WindowState before(form);

    (form.*control)->setFocus();
    QTest::keyClick(form.windowHandle(), key, modifiers);
    QPushButton* other = clicked.*control;
    QTest::mouseClick(clicked.windowHandle(), Qt::LeftButton, {},
                      other->mapTo(&clicked, other->rect().center()));

    EXPECT_FALSE(WindowState(form) == before);
    EXPECT_TRUE(WindowState(form) == WindowState(clicked));
}

TEST_P(SpaceOnAButton, DoesWhatAClickDoes) {
    ExpectKeyDoesWhatAClickDoes(*form, GetParam().control, Qt::Key_Space, {});
}

// Enter, on the main keyboard and on the keypad, works the focused button as Space does.
TEST_P(SpaceOnAButton, EnterDoesWhatAClickDoes) {
    ExpectKeyDoesWhatAClickDoes(*form, GetParam().control, Qt::Key_Return, {});
}
TEST_P(SpaceOnAButton, KeypadEnterDoesWhatAClickDoes) {
    ExpectKeyDoesWhatAClickDoes(*form, GetParam().control, Qt::Key_Enter, Qt::KeypadModifier);
}

// With Ctrl, Shift or Alt, Enter is another key: the button does not take it.
TEST_P(SpaceOnAButton, EnterWithAModifierLeavesTheButtonAlone) {
    form->Image1->Canvas().SetPixel(20, 20, clBlack);
    form->ColorBox1->SetSelected(0x00FF00);
    const WindowState before(*form);
    (form.get()->*GetParam().control)->setFocus();
    for (Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier})
        QTest::keyClick(window(), Qt::Key_Return, modifier);
    EXPECT_TRUE(WindowState(*form) == before);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, SpaceOnAButton,
                         testing::Values(Button{"Button1", &TForm1::Button1},
                                         Button{"Button2", &TForm1::Button2},
                                         Button{"Button3", &TForm1::Button3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A key that gives no Latin letter counts as the letter printed on it, told by its scan code (XKB
// key codes here); one that gives a Latin letter keeps it, wherever it sits.
TEST_F(Keyboard, UndoKeysGoByTheLetterPrintedOnKeysThatGiveNoLatinLetter) {
    auto press = [&](int key, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    Drag({{40, 40}, {200, 90}});
    const TRaster painted = form->Image1->Canvas();
    const struct {
        const char* what;
        int key;  // what the layout gives
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        bool white;  // the canvas after it
    } presses[] = {
        {"Ctrl+Я, the key marked Z", 0x42F, Qt::ControlModifier, PcKey::Z, true},
        {"Ctrl+Н, the key marked Y", 0x41D, Qt::ControlModifier, PcKey::Y, false},
        {"Ctrl+Я again", 0x42F, Qt::ControlModifier, PcKey::Z, true},
        {"Ctrl+Shift+Я", 0x42F, Qt::ControlModifier | Qt::ShiftModifier, PcKey::Z, false},
        {"Я without Ctrl", 0x42F, Qt::NoModifier, PcKey::Z, false},
        {"Ctrl+W where US has Z (AZERTY)", Qt::Key_W, Qt::ControlModifier, PcKey::Z, false},
        {"Ctrl+Ч, the key marked X", 0x427, Qt::ControlModifier, PcKey::X, false},
    };
    for (const auto& [what, key, modifiers, scanCode, white] : presses) {
        press(key, modifiers, scanCode);
        EXPECT_EQ(AllWhite(form->Image1->Canvas()), white) << what;
        if (!white) {
            EXPECT_TRUE(SamePixels(form->Image1->Canvas(), painted)) << what;
        }
    }
}

}  // namespace

