// SPDX-License-Identifier: MIT
// The window under rough handling: resizes and maximising, hundreds of rapid slider changes,
// buttons and colours worked in the middle of a drag, the window closed during a drag. It
// must not crash or hang, and the canvas must change only by stamps and clears: it always
// equals what the painting core gives for the same input.

#include <QPushButton>

#include "WindowFixture.h"
#include "shell/TColorBox.h"
#include "shell/TTrackBar.h"
#include "support/ControlledSession.h"

namespace {

class Stress : public WindowTest {
protected:
    // Pointer input on the canvas, sent to the window and played on the core alike.
    void PressAt(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        Press(OnCanvas(x, y), button);
        session.Press(x, y);
    }
    void DragTo(int x, int y) {
        MoveTo(OnCanvas(x, y));
        session.MoveTo(x, y);
    }
    void ReleaseAt(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        Release(OnCanvas(x, y), button);
        session.Release();
    }
    void ExpectCanvasAsComputed() {
        EXPECT_TRUE(SamePixels(form->Image1->Canvas(), session.Canvas()));
    }

    TControlledSession session;
};

TEST_F(Stress, ResizingAndMaximisingDuringADragKeepTheCanvasAndItsPlace) {
    PressAt(50, 50);
    DragTo(200, 120);
    const QSize sizes[] = {{300, 200}, {1, 1}, {2000, 1500}, {972, 640}, {500, 700}};
    for (int round = 0; round < 20; ++round) {
        window()->resize(sizes[round % std::size(sizes)]);
        DragTo(200 + 17 * round, 120 + 11 * round);
    }
    form->showMaximized();
    DragTo(600, 480);
    form->showNormal();
    DragTo(40, 300);
    ReleaseAt(40, 300);
    QTest::qWait(20);  // let the resizes and repaints run
    EXPECT_EQ(form->Image1->geometry(), QRect(224, 72, 689, 513));
    ExpectCanvasAsComputed();
}

TEST_F(Stress, HundredsOfRapidSliderChangesLeaveTheLastSettings) {
    form->TrackBar2->setFocus();
    const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_PageUp, Qt::Key_Left,    Qt::Key_Home,
                            Qt::Key_End,   Qt::Key_Down,   Qt::Key_PageDown};
    for (int i = 0; i < 300; ++i) Key(keys[i % std::size(keys)]);
    form->TrackBar1->setFocus();
    for (int i = 0; i < 300; ++i) Key(keys[(i + 3) % std::size(keys)]);
    // Clicks in the channels page towards the pointer.
    for (TTrackBar* slider : {form->TrackBar1, form->TrackBar2}) {
        for (int i = 0; i < 50; ++i) {
            const QPoint end(i % 2 ? slider->width() - 3 : 3, slider->height() / 2);
            QTest::mouseClick(window(), Qt::LeftButton, {}, At(slider, end));
        }
    }
    session.Opacity = form->TrackBar1->value();
    session.Size = form->TrackBar2->value();
    session.MakeRound();
    EXPECT_EQ(form->Session->Brush(), session.Session.Brush());

    PressAt(100, 100);
    DragTo(400, 300);
    ReleaseAt(400, 300);
    ExpectCanvasAsComputed();
}

TEST_F(Stress, ButtonsAndColoursWorkedInTheMiddleOfADragTakeEffectFromTheNextMove) {
    PressAt(60, 60);
    DragTo(200, 100);
    form->Button3->setFocus();
    Key(Qt::Key_Space);  // the spray brush, while the left button is held
    session.MakeSpray();
    DragTo(300, 250);
    form->ColorBox1->setFocus();
    Key(Qt::Key_Down);
    session.Choose(form->ColorBox1->Selected());
    DragTo(100, 400);
    form->Button1->setFocus();
    Key(Qt::Key_Space);  // clear
    session.Clear();
    DragTo(500, 420);
    form->Button2->setFocus();
    Key(Qt::Key_Space);  // back to the round brush, in the new colour
    session.MakeRound();
    DragTo(650, 100);
    // A press with another button only moves the stroke's start; its release ends the stroke.
    DragTo(300, 300);
    PressAt(300, 300, Qt::RightButton);
    DragTo(350, 200);
    ReleaseAt(350, 200, Qt::RightButton);
    DragTo(600, 500);
    ReleaseAt(600, 500);
    ExpectCanvasAsComputed();
}

TEST_F(Stress, ClosingTheWindowDuringADragLeavesTheProgramSound) {
    PressAt(100, 100);
    DragTo(300, 200);
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    // Events still on their way to the closed window are handled like any others.
    DragTo(500, 400);
    ReleaseAt(500, 400);
    ExpectCanvasAsComputed();
    // Shown again, it paints on as before.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    PressAt(400, 100);
    DragTo(450, 300);
    ReleaseAt(450, 300);
    ExpectCanvasAsComputed();
    form.reset();  // destroyed with nothing left to do
}

}  // namespace
