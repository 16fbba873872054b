// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <memory>

#include "canvas/Raster.h"

class TCanvasPresenter;

// An image control: shows a raster at its top-left corner, one raster pixel per logical
// pixel (crisp at any device pixel ratio), and reports pointer events in raster pixels.
//
// The raster is someone else's (the window's paint session), handed over with Show(). Drawing
// into it schedules one repaint of just the touched area, which happens after the current
// event has been handled.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;

    // Shows `raster` from now on. It stays the caller's: it must live while the control paints
    // it, and be drawn into only while the control lives (a drawing asks the control to repaint).
    void Show(TRaster& raster);
    // The raster shown; only once there is one.
    TRaster& Canvas() { return *raster_; }
    bool HasCanvas() const { return raster_ != nullptr; }

    // When set, every pixel equal to the raster's bottom-left pixel is left undrawn, so the
    // background behind the control shows through.
    void SetTransparent(bool transparent);
    bool Transparent() const { return transparent_; }

    // A copy of the raster as an opaque image, whatever SetTransparent says.
    QImage Picture();

    // The raster pixel under a point given in the control's logical coordinates.
    static QPoint RasterPixelAt(QPointF position);

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RepaintDirtyArea();
    QImage ImageForDisplay() const;

    void PresentDirectly(bool directly);
    void PresentOrRepaint(const QRegion& area);

    TRaster* raster_ = nullptr;
    bool transparent_ = false;
    // Set while the control puts its pixels on the screen itself rather than through Qt.
    std::unique_ptr<TCanvasPresenter> presenter_;
};
