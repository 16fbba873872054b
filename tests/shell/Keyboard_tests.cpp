// SPDX-License-Identifier: MIT
// Working the window from the keyboard alone.

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTimer>

#include "WindowFixture.h"
#include "brushes/RoundBrush.h"
#include "shell/LayoutShortcuts.h"
#include "shell/TColorBox.h"
#include "shell/TTrackBar.h"
#include "support/PcKeys.h"

namespace {

using Keyboard = WindowTest;

// Each press moves on from the focus the one before it left, so a wrong stop early in the walk can
// make the later stops fail too.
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
    // The drag must have left paint, or the check for a white canvas at the end would hold even if
    // Ctrl+Z did nothing.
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

// Opened, the list drops down under the box, inside the screen, eight rows at a time with a scroll
// bar for the rest, whichever style draws it.
TEST_F(Keyboard, TheOpenColourListDropsDownEightRowsUnderTheBoxInEveryStyle) {
    const QString saved = QApplication::style()->name();
    for (const QString& name : QStyleFactory::keys()) {
        QApplication::setStyle(QStyleFactory::create(name));
        TForm1 styled;
        styled.Timer1->stop();
        styled.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&styled));
        TColorBox* box = styled.ColorBox1;
        for (const char* chosen : {"clBlue", "clWindowText"}) {  // near the top, the very last
            box->setCurrentIndex(box->findText(QLatin1String(chosen)));
            box->showPopup();
            ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }));
            QAbstractItemView* list = box->view();
            const std::string what = name.toStdString() + ", " + chosen;
            EXPECT_EQ(list->viewport()->height(), 8 * 16) << what;
            EXPECT_TRUE(list->verticalScrollBar()->isVisible()) << what;
            const QRect popup(list->window()->mapToGlobal(QPoint(0, 0)), list->window()->size());
            const QRect under(box->mapToGlobal(QPoint(0, 0)), box->size());
            EXPECT_GE(popup.top(), under.bottom()) << what;
            EXPECT_LE(popup.top(), under.bottom() + 4) << what;
            EXPECT_TRUE(box->screen()->geometry().contains(popup)) << what;
            // The chosen entry is in sight.
            EXPECT_TRUE(list->viewport()->rect().intersects(
                list->visualRect(list->model()->index(box->currentIndex(), 0))))
                << what;
            box->hidePopup();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
        }
    }
    QApplication::setStyle(QStyleFactory::create(saved));
}

// Space works a button exactly as a click does: the same window state follows from either.
// Every button of the window, by its name.
std::vector<std::string> ButtonNames() {
    std::vector<std::string> names;
    for (const TControl& row : FormControls::Controls) {
        if (row.Type == TControlType::Button) names.emplace_back(row.Name);
    }
    return names;
}

class SpaceOnAButton : public WindowTest, public testing::WithParamInterface<std::string> {
protected:
    QPushButton* Button(const TForm1& window) const {
        return static_cast<QPushButton*>(ControlNamed(window, GetParam()));
    }
};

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
void ExpectKeyDoesWhatAClickDoes(TForm1& form, const std::string& button, Qt::Key key,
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

    ControlNamed(form, button)->setFocus();
    QTest::keyClick(form.windowHandle(), key, modifiers);
    QWidget* other = ControlNamed(clicked, button);
    QTest::mouseClick(clicked.windowHandle(), Qt::LeftButton, {},
                      other->mapTo(&clicked, other->rect().center()));

    EXPECT_FALSE(WindowState(form) == before);
    EXPECT_TRUE(WindowState(form) == WindowState(clicked));
}

TEST_P(SpaceOnAButton, DoesWhatAClickDoes) {
    ExpectKeyDoesWhatAClickDoes(*form, GetParam(), Qt::Key_Space, {});
}

// Enter, on the main keyboard and on the keypad, works the focused button as Space does.
TEST_P(SpaceOnAButton, EnterDoesWhatAClickDoes) {
    ExpectKeyDoesWhatAClickDoes(*form, GetParam(), Qt::Key_Return, {});
}
TEST_P(SpaceOnAButton, KeypadEnterDoesWhatAClickDoes) {
    ExpectKeyDoesWhatAClickDoes(*form, GetParam(), Qt::Key_Enter, Qt::KeypadModifier);
}

// With Ctrl, Shift or Alt, Enter is another key: the button does not take it.
TEST_P(SpaceOnAButton, EnterWithAModifierLeavesTheButtonAlone) {
    form->Image1->Canvas().SetPixel(20, 20, clBlack);
    form->ColorBox1->SetSelected(0x00FF00);
    const WindowState before(*form);
    Button(*form)->setFocus();
    for (Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier})
        QTest::keyClick(window(), Qt::Key_Return, modifier);
    EXPECT_TRUE(WindowState(*form) == before);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, SpaceOnAButton, testing::ValuesIn(ButtonNames()),
                         [](const auto& info) { return info.param; });

// A key that gives no Latin letter counts as the letter printed on it, told by its scan code (XKB
// key codes here); one that gives a Latin letter keeps it, wherever it sits.
TEST_F(Keyboard, UndoKeysGoByTheLetterPrintedOnKeysThatGiveNoLatinLetter) {
    // The event is built by hand because QTest::keyClick takes no scan code. sendEvent returns
    // only after delivery, so the canvas can be checked at once and the event can live on the
    // stack.
    auto press = [&](int key, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    Drag({{40, 40}, {200, 90}});
    const TRaster painted = form->Image1->Canvas();
    const struct {
        const char* what;
        // For a letter outside Latin, Qt's key value is the capital's Unicode code point, such as
        // 0x42F for Я.
        int key;  // what the layout gives
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        // Rows build on each other: undo gives white, redo the stroke, then both again. The last
        // three start from the painted canvas, so an undo wrongly taken there would show as white.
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
        // Not being white is too weak a check, since a redo must bring back the stroke pixel for
        // pixel.
        if (!white) {
            EXPECT_TRUE(SamePixels(form->Image1->Canvas(), painted)) << what;
        }
    }
}

// While the canvas has the keyboard focus a black frame two pixels wide stands one pixel away
// from it on the window's background; the canvas itself and everything else stay as they were
// (but the other controls, which show their own states).
TEST_F(Keyboard, TheCanvasShowsItsFocusAroundItNeverOnItsPixels) {
    form->Image1->Canvas().SetPixel(0, 0, clBlack);  // paint reaching the canvas's very edge
    form->Image1->Canvas().SetPixel(688, 512, 0x0000FF);
    auto shot = [&] {
        QTest::qWait(20);
        return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    form->Button3->setFocus(Qt::TabFocusReason);
    // The first key that moves the focus makes the style show focus from then on; that is the
    // state to compare in.
    Key(Qt::Key_Tab);
    QTest::keyClick(window(), Qt::Key_Backtab, Qt::ShiftModifier);
    const QImage unfocused = shot();
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->Image1);
    const QImage focused = shot();
    QTest::keyClick(window(), Qt::Key_Backtab, Qt::ShiftModifier);
    const QImage left = shot();

    const double ratio = focused.devicePixelRatio();
    const QRect canvas = form->Image1->geometry();  // 224, 72, 689 x 513 in the window
    const QRectF band = QRectF(canvas).adjusted(-3, -3, 3, 3);
    // Device pixels wholly inside the canvas, and wholly on the frame's line.
    auto inCanvas = [&](int x, int y) { return QRectF(canvas).contains(QPointF(x, y) / ratio); };
    auto inBand = [&](QPointF p) { return band.contains(p) && !QRectF(canvas).contains(p); };
    // The other controls draw themselves as the focus and the style's states have them, and the
    // one that had the focus loses its own frame around it (the same band: gap and line).
    auto onControl = [&](QPointF p) {
        for (const QWidget* control :
             ControlsOf(*form, {TControlType::TrackBar, TControlType::ColorBox,
                                TControlType::Button, TControlType::Image}))
            if (control != form->Image1 &&
                QRectF(control->geometry()).adjusted(-3, -3, 3, 3).contains(p))
                return true;
        return false;
    };
    long changed = 0, changedOutside = 0, changedInCanvas = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) == unfocused.pixel(x, y)) continue;
            ++changed;
            const QPointF corner = QPointF(x, y) / ratio, far = QPointF(x + 1, y + 1) / ratio;
            if (inCanvas(x, y) && inCanvas(x + 1, y + 1)) ++changedInCanvas;
            if (!inBand(corner) && !inBand(far) && !onControl(corner) && !onControl(far))
                ++changedOutside;
        }
    }
    EXPECT_GT(changed, 0) << "no focus shows on the canvas";
    EXPECT_EQ(changedInCanvas, 0) << "the focus mark changed the canvas's own pixels";
    EXPECT_EQ(changedOutside, 0) << "the focus mark reached beyond three pixels of the canvas";
    // The middle of the line, all round: half a pixel inside its two-pixel width.
    auto lineAt = [&](QPointF logical) {
        return focused.pixel(int(logical.x() * ratio), int(logical.y() * ratio)) & 0xFFFFFF;
    };
    const QRectF middle = QRectF(canvas).adjusted(-2.5, -2.5, 2.5, 2.5);
    for (double t = 0; t <= 1; t += 1.0 / 64) {
        const double x = middle.left() + t * middle.width(), y = middle.top() + t * middle.height();
        for (QPointF p : {QPointF(x, middle.top()), QPointF(x, middle.bottom()),
                          QPointF(middle.left(), y), QPointF(middle.right(), y)})
            ASSERT_EQ(lineAt(p), 0x000000u) << p.x() << ", " << p.y();
    }
    // Once the focus goes elsewhere the canvas and the frame's place are as they were.
    const QRect around((band.topLeft() * ratio).toPoint(), (band.bottomRight() * ratio).toPoint());
    EXPECT_EQ(left.copy(around), unfocused.copy(around));
}

// The letter a key pressed with Ctrl stands for, from what the layout gives: its own letter in
// the active group, then in the others, and its place only where the layout gives that letter
// nowhere.
TEST(LayoutLetters, AKeyStandsForItsOwnLetterThenAnotherGroupsThenItsPlace) {
    constexpr int A = Qt::Key_A, Z = Qt::Key_Z, W = Qt::Key_W;
    auto only = [](std::initializer_list<int> letters) {
        std::uint32_t bits = 0;
        for (int letter : letters) bits |= 1u << (letter - A);
        return bits;
    };
    const std::uint32_t all = (1u << 26) - 1;
    const struct {
        const char* what;
        TLayoutLetters layout;
        int place;
        int letter;
    } cases[] = {
        {"US: z at Z's place", {true, {Z}, all}, Z, Z},
        {"Russian alone: no Latin letter anywhere", {true, {0}, 0}, Z, Z},
        {"US and Russian, the Russian group active", {true, {0, Z}, all}, Z, Z},
        {"Hebrew: capitals only on the Shift level, which does not count", {true, {0}, 0}, Z, Z},
        {"AZERTY: w at Z's place", {true, {W}, all}, Z, W},
        {"Dvorak: ; at Z's place, z elsewhere", {true, {0}, all}, Z, 0},
        {"BÉPO: à at Z's place, z elsewhere", {true, {0}, all}, Z, 0},
        {"a layout without z, but with other letters", {true, {0}, only({A, W})}, Z, Z},
        {"a key with no letter printed on it", {true, {0}, 0}, 0, 0},
        {"another group's letter before the place", {true, {0, 0, A}, 0}, Z, A},
    };
    for (const auto& [what, layout, place, letter] : cases)
        EXPECT_EQ(TLayoutShortcuts::LetterFor(layout, place), letter) << what;
}

}  // namespace
