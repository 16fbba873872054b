// SPDX-License-Identifier: MIT
// Undo, redo and copy from the keyboard, whichever control has the focus.

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QMimeData>
#include <QPaintEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <optional>

#include "WindowFixture.h"
#include "painting/FormLayout.h"
#include "shell/TColorBox.h"
#include "shell/TTrackBar.h"

namespace {

const QKeyCombination Undo(Qt::ControlModifier, Qt::Key_Z);
const QKeyCombination RedoKeys[] = {
    QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z),
    QKeyCombination(Qt::ControlModifier, Qt::Key_Y)};
const QKeyCombination Copy(Qt::ControlModifier, Qt::Key_C);

class History : public WindowTest {
protected:
    void Press(QKeyCombination key) {
        QTest::keyClick(window(), key.key(), key.keyboardModifiers());
    }
    const TRaster& Canvas() { return form->Image1->Canvas(); }
};

TEST_F(History, UndoAndEitherRedoKeyWalkBackAndForthThroughStrokesAndClears) {
    std::vector<TRaster> states = {Canvas()};
    Drag({{40, 40}, {200, 90}, {260, 200}});
    states.push_back(Canvas());
    // Brush, colour and opacity change between strokes, and are not part of the history.
    form->ColorBox1->SetSelected(0x00FF00);
    form->TrackBar1->setValue(7);
    Click(form->Button3);
    Drag({{300, 40}, {100, 300}});
    states.push_back(Canvas());
    Click(form->Button1);
    states.push_back(Canvas());
    ASSERT_TRUE(AllWhite(states.back()));
    Drag({{50, 400}, {600, 380}});
    states.push_back(Canvas());
    const TBrushPoints brush = form->Session->Brush();

    for (const QKeyCombination redo : RedoKeys) {
        for (std::size_t at = states.size() - 1; at > 0; --at) {
            Press(Undo);
            ASSERT_TRUE(SamePixels(Canvas(), states[at - 1])) << "undo to " << at - 1;
        }
        Press(Undo);  // nothing more to take back
        EXPECT_TRUE(SamePixels(Canvas(), states[0]));
        for (std::size_t at = 1; at < states.size(); ++at) {
            Press(redo);
            ASSERT_TRUE(SamePixels(Canvas(), states[at])) << "redo to " << at;
        }
        Press(redo);
        EXPECT_TRUE(SamePixels(Canvas(), states.back()));
    }
    EXPECT_EQ(form->Session->PaintColor(), TColor(0x00FF00));
    EXPECT_EQ(form->TrackBar1->value(), 7);
    EXPECT_EQ(form->Session->Brush(), brush);

    // A new stroke after an undo: what could have been redone is gone.
    Press(Undo);
    Press(Undo);
    Drag({{400, 100}, {420, 300}});
    const TRaster branched = Canvas();
    Press(RedoKeys[0]);
    EXPECT_TRUE(SamePixels(Canvas(), branched));
    Press(Undo);
    EXPECT_TRUE(SamePixels(Canvas(), states[2]));
}

TEST_F(History, ThePressesThatChangeNothingAreNoSteps) {
    Drag({{40, 40}, {200, 90}});
    const TRaster stroke = Canvas();
    // A press and release without a move, a drag at opacity 0, and a clear of a white canvas
    // (the timer's, here) leave the canvas as it was.
    Drag({{300, 300}});
    form->TrackBar1->setValue(0);
    Drag({{100, 100}, {300, 200}});
    form->TrackBar1->setValue(3);
    Press(Undo);
    ASSERT_TRUE(AllWhite(Canvas()));
    form->Timer1->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer1->isActive(); }));
    Press(RedoKeys[1]);
    EXPECT_TRUE(SamePixels(Canvas(), stroke));
}

TEST_F(History, TheTimersClearIsAStep) {
    Drag({{40, 40}, {200, 90}, {100, 300}});
    const TRaster stroke = Canvas();
    form->Timer1->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer1->isActive(); }));
    ASSERT_TRUE(AllWhite(Canvas()));
    Press(Undo);
    EXPECT_TRUE(SamePixels(Canvas(), stroke));
    Press(Undo);
    EXPECT_TRUE(AllWhite(Canvas()));
}

TEST_F(History, UndoInTheMiddleOfADragEndsTheStrokeThenTakesItBack) {
    Drag({{40, 40}, {200, 90}});
    const TRaster first = Canvas();
    WindowTest::Press(OnCanvas(300, 100));
    MoveTo(OnCanvas(400, 200));
    MoveTo(OnCanvas(500, 150));
    const TRaster halfway = Canvas();
    ASSERT_FALSE(SamePixels(halfway, first));
    Press(Undo);
    EXPECT_TRUE(SamePixels(Canvas(), first));
    // The button is still down, but the stroke has ended: moves paint nothing.
    MoveTo(OnCanvas(600, 400));
    MoveTo(OnCanvas(100, 450));
    Release(OnCanvas(100, 450));
    EXPECT_TRUE(SamePixels(Canvas(), first));
    Press(RedoKeys[0]);
    EXPECT_TRUE(SamePixels(Canvas(), halfway));

    // Redo in the middle of a drag ends the stroke too, which leaves nothing to redo.
    Press(Undo);
    WindowTest::Press(OnCanvas(100, 300));
    MoveTo(OnCanvas(300, 350));
    const TRaster other = Canvas();
    Press(RedoKeys[1]);
    MoveTo(OnCanvas(500, 450));
    Release(OnCanvas(500, 450));
    EXPECT_TRUE(SamePixels(Canvas(), other));
    Press(Undo);
    EXPECT_TRUE(SamePixels(Canvas(), first));
}

TEST_F(History, AClearInTheMiddleOfADragIsAStepBetweenTheStrokesTwoParts) {
    WindowTest::Press(OnCanvas(40, 40));
    MoveTo(OnCanvas(200, 90));
    const TRaster before = Canvas();
    form->Button1->setFocus();
    Key(Qt::Key_Space);  // clears with the button still held on the canvas
    MoveTo(OnCanvas(300, 300));
    Release(OnCanvas(300, 300));
    const TRaster after = Canvas();
    Press(Undo);
    EXPECT_TRUE(AllWhite(Canvas()));
    Press(Undo);
    EXPECT_TRUE(SamePixels(Canvas(), before));
    Press(RedoKeys[0]);
    Press(RedoKeys[0]);
    EXPECT_TRUE(SamePixels(Canvas(), after));
}

TEST_F(History, ASecondButtonPressedInTheMiddleOfADragStartsANewStep) {
    WindowTest::Press(OnCanvas(40, 40));
    MoveTo(OnCanvas(200, 90));
    const TRaster firstPart = Canvas();
    WindowTest::Press(OnCanvas(200, 90), Qt::RightButton);
    MoveTo(OnCanvas(300, 300));
    Release(OnCanvas(300, 300), Qt::RightButton);
    Release(OnCanvas(300, 300));
    Press(Undo);
    EXPECT_TRUE(SamePixels(Canvas(), firstPart));
    Press(Undo);
    EXPECT_TRUE(AllWhite(Canvas()));
}

class PaintedArea : public QObject {
public:
    QRegion Painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(History, UndoAndRedoRepaintOnlyWhatTheStepChanged) {
    // The start-up brush is a disc in the box (2, 2, 25, 25) from each stamp's origin; the
    // stamps of this move lie between (103, 101) and (130, 110). One pixel of slack on each
    // side allows for rounding at fractional pixel ratios.
    const QRect reach =
        QRect(QPoint(103 + 2, 101 + 2), QPoint(130 + 24, 110 + 24)).adjusted(-1, -1, 1, 1);
    Drag({{100, 100}, {130, 110}});
    PaintedArea area;
    form->Image1->installEventFilter(&area);
    for (const QKeyCombination key : {Undo, RedoKeys[0]}) {
        QCoreApplication::processEvents();
        area.Painted = {};
        Press(key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !area.Painted.isEmpty(); }));
        QTest::qWait(20);
        EXPECT_TRUE(reach.contains(area.Painted.boundingRect()))
            << "painted " << area.Painted.boundingRect().x() << ","
            << area.Painted.boundingRect().y() << " " << area.Painted.boundingRect().width() << "x"
            << area.Painted.boundingRect().height();
    }
}

// The canvas on the clipboard, as the program's own clipboard reads it back: one image pixel
// for each canvas pixel at every pixel ratio of the screen, never the device pixels showing it.
void ExpectOnClipboard(const TRaster& canvas) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data != nullptr && data->hasImage());
    const QImage image =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(FormLayout::CanvasWidth, FormLayout::CanvasHeight))
        << "at a device pixel ratio of " << ExpectedPixelRatio();
    ASSERT_EQ(QSize(canvas.Width(), canvas.Height()), image.size());
    long differing = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (image.pixel(x, y) != canvas.Bits()[std::size_t(y) * canvas.Width() + x])
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(History, CopyPutsTheWholeCanvasOnTheClipboardAlsoInTheMiddleOfADrag) {
    QGuiApplication::clipboard()->clear();
    Drag({{0, 0}, {FormLayout::CanvasWidth - 1, FormLayout::CanvasHeight - 1}});
    form->ColorBox1->SetSelected(0x00FF00);
    Click(form->Button2);
    WindowTest::Press(OnCanvas(600, 20));
    MoveTo(OnCanvas(20, 480));
    Press(Copy);
    ExpectOnClipboard(Canvas());
    // The stroke goes on.
    const TRaster copied = Canvas();
    MoveTo(OnCanvas(300, 20));
    Release(OnCanvas(300, 20));
    EXPECT_FALSE(SamePixels(Canvas(), copied));
}

TEST_F(History, TheCanvasTellsScreenReadersTheKeysThatWork) {
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(form->Image1);
    ASSERT_NE(canvas, nullptr);
    const QString description = canvas->text(QAccessible::Description);
    const struct {
        const char* key;
        QAction* action;
    } keys[] = {{"Ctrl+Z", form->EditUndo},
                {"Ctrl+Shift+Z", form->EditRedo},
                {"Ctrl+Y", form->EditRedo},
                {"Ctrl+C", form->EditCopy}};
    for (const auto& [key, action] : keys) {
        EXPECT_TRUE(description.contains(QLatin1String(key))) << key;
        EXPECT_TRUE(action->shortcuts().contains(QKeySequence(QLatin1String(key)))) << key;
    }
}

// With the keyboard focus on each control, the keys undo, redo and copy, and the control's
// own keys still work it and nothing else.
struct Focus {
    const char* name;
    QWidget* (*control)(TForm1&);
    Qt::Key ownKey;  // a key the control answers to
    int stateAfterOwnKey;
};
void PrintTo(const Focus& focus, std::ostream* out) {
    *out << focus.name;
}

class HistoryWithFocus : public History, public testing::WithParamInterface<Focus> {};

TEST_P(HistoryWithFocus, TheKeysWorkAndTakeNothingFromTheControl) {
    const Focus& focus = GetParam();
    form->TrackBar1->setValue(3);
    form->TrackBar2->setValue(5);
    form->ColorBox1->SetSelected(clBlue);
    Drag({{40, 40}, {300, 200}});
    const TRaster first = Canvas();
    Drag({{300, 40}, {40, 200}});
    const TRaster second = Canvas();
    const TBrushPoints brush = form->Session->Brush();

    QWidget* control = focus.control(*form);
    auto* button = qobject_cast<QAbstractButton*>(control);
    std::optional<QSignalSpy> clicks;
    if (button) clicks.emplace(button, &QAbstractButton::clicked);
    // What the control's own keys change: a slider's position, the colour, a button's clicks.
    auto state = [&] {
        if (auto* slider = qobject_cast<QAbstractSlider*>(control)) return slider->value();
        if (button) return int(clicks->count());
        return int(form->Session->PaintColor());
    };
    control->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), control);
    const int before = state();
    Press(Undo);
    EXPECT_TRUE(SamePixels(Canvas(), first));
    Press(RedoKeys[0]);
    EXPECT_TRUE(SamePixels(Canvas(), second));
    Press(Undo);
    Press(RedoKeys[1]);
    EXPECT_TRUE(SamePixels(Canvas(), second));
    QGuiApplication::clipboard()->clear();
    Press(Copy);
    ExpectOnClipboard(Canvas());
    EXPECT_EQ(state(), before);
    EXPECT_EQ(form->Session->Brush(), brush);
    EXPECT_EQ(QApplication::focusWidget(), control);

    Key(focus.ownKey);
    EXPECT_EQ(state(), focus.stateAfterOwnKey);
}

INSTANTIATE_TEST_SUITE_P(
    History, HistoryWithFocus,
    testing::Values(
        Focus{"TrackBar1", [](TForm1& f) -> QWidget* { return f.TrackBar1; }, Qt::Key_Right, 4},
        Focus{"TrackBar2", [](TForm1& f) -> QWidget* { return f.TrackBar2; }, Qt::Key_End, 10},
        // The next colour after clBlue is clFuchsia.
        Focus{"ColorBox1", [](TForm1& f) -> QWidget* { return f.ColorBox1; }, Qt::Key_Down,
              0xFF00FF},
        Focus{"Button1", [](TForm1& f) -> QWidget* { return f.Button1; }, Qt::Key_Space, 1},
        Focus{"Button2", [](TForm1& f) -> QWidget* { return f.Button2; }, Qt::Key_Space, 1},
        Focus{"Button3", [](TForm1& f) -> QWidget* { return f.Button3; }, Qt::Key_Space, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
