// SPDX-License-Identifier: MIT
// The window at the device pixel ratio its variant is named after. CTest runs every window test
// at 1, 1.5 and 2; these check what depends on the ratio itself.

#include <QScreen>
#include <QTimer>
#include <cmath>

#include "WindowFixture.h"

namespace {

class PixelDensity : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ratio = window()->devicePixelRatio();
        ASSERT_EQ(ratio, ExpectedPixelRatio()) << "the window runs at another ratio than asked";
    }

    // The device pixels that cover an area given in logical pixels of the window.
    QRect DeviceArea(QRect logical) const {
        const auto device = [&](QPoint p) {
            return QPoint(int(std::lround(p.x() * ratio)), int(std::lround(p.y() * ratio)));
        };
        return {
            device(logical.topLeft()),
            device(logical.topLeft() + QPoint(logical.width(), logical.height())) - QPoint(1, 1)};
    }

    // The device pixels over the control's raster area that do not show the raster pixel under
    // them: crisp means nearest neighbour, whole raster pixels, no blending. Where the control is
    // transparent, the window's background shows instead.
    std::vector<QPoint> Blurred(TImage* image, QRect rasterArea) const {
        const QPoint origin = image->mapTo(form.get(), QPoint());
        const QRect device = DeviceArea(rasterArea.translated(origin));
        const QImage shown = form->screen()->grabWindow(form->winId()).toImage();
        if (!shown.rect().contains(device)) return {device.bottomRight()};
        TRaster& raster = image->Canvas();
        const TColor key = raster.GetPixel(0, raster.Height() - 1);
        std::vector<QPoint> blurred;
        for (int dy = device.top(); dy <= device.bottom(); ++dy) {
            for (int dx = device.left(); dx <= device.right(); ++dx) {
                const TColor pixel = raster.GetPixel(int(std::floor(dx / ratio)) - origin.x(),
                                                     int(std::floor(dy / ratio)) - origin.y());
                const QRgb expected = image->Transparent() && pixel == key
                                          ? form->palette().color(QPalette::Window).rgb()
                                          : qRgb(RedOf(pixel), GreenOf(pixel), BlueOf(pixel));
                if (shown.pixel(dx, dy) != expected) blurred.push_back({dx, dy});
            }
        }
        return blurred;
    }

    // Waits for the repaints of what was drawn, then expects it all shown crisp.
    void ExpectShownCrisp(TImage* image, QRect rasterArea) const {
        // A time-out is reported by the expectation below, with the pixels at fault.
        (void)QTest::qWaitFor([&] { return Blurred(image, rasterArea).empty(); });
        const std::vector<QPoint> blurred = Blurred(image, rasterArea);
        EXPECT_TRUE(blurred.empty()) << blurred.size() << " device pixels, the first at "
                                     << blurred.front().x() << "," << blurred.front().y();
    }

    double ratio = 1;
};

// A press and release where a pointer on a dense screen can be: between logical pixels.
void ClickAt(QWindow* window, QPointF local) {
    static int timestamp = 1 << 24;
    for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                        std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
        timestamp += 10000;  // never a double click
        qt_handleMouseEvent(window, local, window->mapToGlobal(local), buttons, Qt::LeftButton,
                            type, {}, timestamp);
    }
}

TEST_F(PixelDensity, TheCanvasShowsCrispAndThePointerLandsOnThePixelItShows) {
    // A pattern of distinct colours, partly painted over by a stroke through the window.
    TRaster& canvas = form->Image1->Canvas();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) canvas.SetPixel(x, y, RgbColor(x * 6, y * 6, 128));
    }
    Press(OnCanvas(5, 30));
    MoveTo(OnCanvas(35, 8));
    Release(OnCanvas(35, 8));
    ExpectShownCrisp(form->Image1, {0, 0, 40, 40});

    // The pointer at each device pixel's corner, as the desktop reports it.
    const QPoint origin = form->Image1->mapTo(form.get(), QPoint());
    const QRect device = DeviceArea({origin, QSize(12, 12)});
    for (int dy = device.top(); dy <= device.bottom(); ++dy) {
        for (int dx = device.left(); dx <= device.right(); ++dx) {
            ClickAt(window(), {dx / ratio, dy / ratio});
            ASSERT_EQ(QPoint(form->Session->Stroke().LastX, form->Session->Stroke().LastY),
                      QPoint(int(std::floor(dx / ratio)), int(std::floor(dy / ratio))) - origin)
                << "device pixel " << dx << "," << dy;
        }
    }
}

TEST_F(PixelDensity, ThePreviewShowsCrispWithTheBackgroundThroughIt) {
    ExpectShownCrisp(form->Image2, form->Image2->rect());
}

}  // namespace
