// SPDX-License-Identifier: MIT
// The most expensive single pointer move: a drag from one corner of the canvas to the other in
// one move event, with the largest round brush. Run under callgrind (bench/worst-move), it
// counts the instructions from the move event's delivery through the window to the raster
// painted and its repaint requested, and prints what they are divided by.

#include <valgrind/callgrind.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "shell/TImage.h"
#include "shell/TTrackBar.h"
#include "shell/Unit1.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    form.Timer1->stop();  // its clearing is not part of the move
    form.TrackBar2->setValue(10);

    QWindow* window = form.windowHandle();
    TImage* canvas = form.Image1;
    const QPoint start = canvas->mapTo(&form, QPoint(0, 0));
    const QPoint end = canvas->mapTo(&form, QPoint(canvas->width() - 1, canvas->height() - 1));
    QTest::mousePress(window, Qt::LeftButton, {}, start);

    std::size_t stamps = 0;
    ForEachStamp(0, 0, canvas->width() - 1, canvas->height() - 1,
                 [&](std::int64_t, std::int64_t) { ++stamps; });

    CALLGRIND_TOGGLE_COLLECT;
    // What QTest::mouseMove does, without its processing of everything queued afterwards.
    qt_handleMouseEvent(window, end, window->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                        QEvent::MouseMove, Qt::NoModifier, 0);
    // The repaint request is queued behind the move; deliver just that.
    QCoreApplication::sendPostedEvents(canvas, QEvent::MetaCall);
    CALLGRIND_TOGGLE_COLLECT;

    if (form.Session->Stroke().LastX != canvas->width() - 1 ||
        form.Image1->Canvas().GetPixel(400, 300) == clWhite) {
        std::fprintf(stderr, "the move did not paint the canvas\n");
        return 1;
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    std::printf("stamps %zu\nmask_points %zu\n", stamps, form.Session->Brush().size());
    return 0;
}
