// SPDX-License-Identifier: MIT
#include <QPaintEvent>
#include <QPushButton>
#include <QTimer>

#include "WindowFixture.h"
#include "brushes/RoundBrush.h"
#include "painting/FormLayout.h"
#include "shell/TColorBox.h"
#include "shell/TTrackBar.h"
#include "support/ReferencePainting.h"

namespace {

using Painting = WindowTest;

// What the canvas must show after a stroke through these canvas points, by the tests' own
// walk and mix, with the brush the window makes at this size.
TRaster ExpectedCanvas(const std::vector<QPoint>& path, TColor color, int opacity, int size = 5) {
    TRaster preview(FormLayout::PreviewWidth, FormLayout::PreviewHeight);
    const TBrushPoints brush = MakeRoundBrush(preview, color, size);
    TRaster canvas(FormLayout::CanvasWidth, FormLayout::CanvasHeight);
    for (std::size_t i = 1; i < path.size(); ++i) {
        ReferenceDrawStroke(canvas, brush, color, opacity, path[i - 1].x(), path[i - 1].y(),
                            path[i].x(), path[i].y());
    }
    return canvas;
}

TEST_F(Painting, ADragPaintsExactlyWhatTheRulesGiveAlsoBeyondTheEdges) {
    // Two lines whose exact value at a stamp is a tie, the second walked back from its new end;
    // then off the canvas to the left, off the window above, and back.
    const std::vector<QPoint> path = {{638, 327}, {698, 296}, {297, 23},  {267, 10},
                                      {100, 100}, {160, 131}, {-40, 200}, {-230, -130},
                                      {300, -20}, {700, 500}, {420, 260}};
    Press(OnCanvas(path[0].x(), path[0].y()));
    for (std::size_t i = 1; i < path.size(); ++i) MoveTo(OnCanvas(path[i].x(), path[i].y()));
    Release(OnCanvas(path.back().x(), path.back().y()));
    EXPECT_FALSE(form->Session->Stroke().Drawing);
    EXPECT_TRUE(SamePixels(form->Image1->Canvas(), ExpectedCanvas(path, clBlue, 3)));
}

TEST_F(Painting, UsesTheOpacityAndColourChosenBeforeTheStroke) {
    form->TrackBar1->setValue(8);
    form->ColorBox1->SetSelected(0x0000FF);  // the brush keeps its shape, only the colour changes
    const std::vector<QPoint> path = {{50, 50}, {250, 120}};
    Press(OnCanvas(50, 50));
    MoveTo(OnCanvas(250, 120));
    Release(OnCanvas(250, 120));
    EXPECT_TRUE(SamePixels(form->Image1->Canvas(), ExpectedCanvas(path, 0x0000FF, 8)));
    // Red at 0.8 over white: red 255, green and blue 255 * 0.2 = 51, just below it.
    EXPECT_EQ(form->Image1->Canvas().GetPixel(150, 100), TColor(0x3333FF));
}

TEST_F(Painting, AnyButtonPaintsAndEveryReleaseEndsTheStroke) {
    // Released outside the canvas, over a button: the stroke still ends there.
    const QPoint overButton = At(form->Button1, {5, 5});
    const std::vector<QPoint> path = {
        {300, 300}, {360, 330}, form->Image1->mapFrom(form.get(), overButton)};
    Press(OnCanvas(300, 300), Qt::RightButton);
    MoveTo(OnCanvas(360, 330));
    Release(overButton, Qt::RightButton);
    EXPECT_FALSE(form->Session->Stroke().Drawing);
    const TRaster afterStroke = form->Image1->Canvas();
    EXPECT_TRUE(SamePixels(afterStroke, ExpectedCanvas(path, clBlue, 3)));

    // Moving over the canvas with no button held paints nothing.
    MoveTo(OnCanvas(100, 400));
    MoveTo(OnCanvas(500, 100));
    EXPECT_TRUE(SamePixels(form->Image1->Canvas(), afterStroke));
}

// The desktop may never deliver a release, as when a grab is broken. Moves that arrive with no
// button held then paint nothing, although the stroke was not ended.
TEST_F(Painting, MovesWithNoButtonHeldPaintNothingAfterAReleaseThatWasLost) {
    Press(OnCanvas(300, 300));
    EXPECT_TRUE(form->Session->Stroke().Drawing);
    int timestamp = 1 << 24;
    for (const QPoint p : {QPoint(360, 330), QPoint(100, 400), QPoint(500, 100)}) {
        timestamp += 100;
        const QPoint at = OnCanvas(p.x(), p.y());
        qt_handleMouseEvent(window(), at, window()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                            QEvent::MouseMove, {}, timestamp);
        // The toolkit drops such a move before the canvas, which tracks the pointer only with
        // a button held; the canvas reporting one must not paint either.
        emit form->Image1->MouseMove(Qt::NoButton, {}, p.x(), p.y());
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(AllWhite(form->Image1->Canvas()));
}

TEST_F(Painting, APressWithoutAMovePaintsNothing) {
    Press(OnCanvas(10, 10));
    EXPECT_TRUE(form->Session->Stroke().Drawing);
    Release(OnCanvas(10, 10));
    EXPECT_TRUE(AllWhite(form->Image1->Canvas()));
}

TEST_F(Painting, SystemColoursPaintAsTheListShowsThem) {
    form->ColorBox1->SetSelected(SystemColor(1));  // clBackground
    form->TrackBar1->setValue(10);
    Press(OnCanvas(200, 200));
    MoveTo(OnCanvas(203, 200));
    Release(OnCanvas(203, 200));
    EXPECT_EQ(form->Image1->Canvas().GetPixel(210, 210), ClassicSystemColors()[1]);
}

// Records the areas a control repaints.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(Painting, RepaintsOnlyWhatTheStrokeTouched) {
    QTest::qWait(50);  // let start-up repaints finish
    PaintRecorder recorder;
    form->Image1->installEventFilter(&recorder);
    Press(OnCanvas(400, 300));
    MoveTo(OnCanvas(412, 306));
    Release(OnCanvas(412, 306));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.isEmpty(); }));
    // Stamps at (403, 302) .. (412, 306) with the disc's offsets 2..24.
    const QRect touched(405, 304, 32, 27);
    EXPECT_EQ(recorder.painted.boundingRect(), touched);
    form->Image1->removeEventFilter(&recorder);
}

}  // namespace
