// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "canvas/SystemColors.h"
#include "painting/FormControls.h"
#include "shell/TImage.h"
#include "shell/Unit1.h"

// The window's control of that name (FormControls.h), or null.
inline QWidget* ControlNamed(const TForm1& form, std::string_view name) {
    return form.findChild<QWidget*>(QString::fromUtf8(name.data(), qsizetype(name.size())),
                                    Qt::FindDirectChildrenOnly);
}

// The window's controls of the given types, in the list's order.
inline std::vector<QWidget*> ControlsOf(const TForm1& form,
                                        std::initializer_list<TControlType> types) {
    std::vector<QWidget*> found;
    for (const TControl& row : FormControls::Controls) {
        if (std::find(types.begin(), types.end(), row.Type) != types.end())
            found.push_back(ControlNamed(form, row.Name));
    }
    return found;
}

// The device pixel ratio the test program was started to run at (WindowTestMain.cpp).
double ExpectedPixelRatio();

// A freshly built and shown TForm1, driven through its native window as a user would: every
// event goes through Qt's own routing (grabs, enter and leave, focus).
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        SetSystemColors(ClassicSystemColors());
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The start-up clear comes half a second after the build, at whatever point of a test a
        // busy machine has reached by then; the tests about it start the timer themselves.
        form->Timer1->stop();
    }

    void TearDown() override {
        // A button left down by a failed test would leak into the next one.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (held & button) Release({}, button);
        }
        form.reset();
    }

    QWindow* window() const { return form->windowHandle(); }
    // A point given in a control's own pixels, in the window's coordinates.
    QPoint At(const QWidget* control, QPoint inControl) const {
        return control->mapTo(form.get(), inControl);
    }
    QPoint OnCanvas(int x, int y) const { return At(form->Image1, {x, y}); }

    void Press(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(window(), button, {}, p);
        held |= button;
    }
    void MoveTo(QPoint p) { QTest::mouseMove(window(), p); }
    void Release(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(window(), button, {}, p);
        held &= ~button;
    }
    // A press at the path's first point on the canvas (in canvas pixels), moves through the
    // others and a release at the last one.
    void Drag(std::initializer_list<QPoint> path) {
        Press(OnCanvas(path.begin()->x(), path.begin()->y()));
        for (auto p = path.begin() + 1; p != path.end(); ++p) MoveTo(OnCanvas(p->x(), p->y()));
        Release(OnCanvas((path.end() - 1)->x(), (path.end() - 1)->y()));
    }
    void Click(const QWidget* control) {
        QTest::mouseClick(window(), Qt::LeftButton, {}, At(control, control->rect().center()));
    }
    void Key(Qt::Key key) { QTest::keyClick(window(), key); }

    std::unique_ptr<TForm1> form;
    Qt::MouseButtons held;
};

inline bool AllWhite(const TRaster& raster) {
    return SamePixels(raster, TRaster(raster.Width(), raster.Height()));
}
