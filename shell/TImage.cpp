// SPDX-License-Identifier: MIT
#include "shell/TImage.h"

#include "shell/CanvasPresenter.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>
#include <utility>

namespace {

// Qt hands a widget its pointer position rounded to whole logical pixels, but on a screen of
// 1.5 or 2 device pixels per logical pixel the pointer can sit between them. Only the position
// in the window (the nearest native one: the control's own, when it has one) is left exact.
QPointF PointerIn(const QWidget* widget, const QMouseEvent* event) {
    if (widget->internalWinId()) return event->scenePosition();
    return widget->mapFrom(widget->window(), event->scenePosition());
}

// The raster's pixels as an image that shares their memory.
QImage SharedImage(const TRaster& raster) {
    return QImage(reinterpret_cast<const uchar*>(raster.Bits()), raster.Width(), raster.Height(),
                  raster.Width() * 4, QImage::Format_RGB32);
}

// At a ratio between whole ones (a browser zoomed to 110 or 125 %) each device pixel of the
// window shows the raster pixel its top-left corner lies in, the one a pointer there lands on.
// The toolkit's scaling would round by where each repaint starts, so that the same pixel showed
// differently after different repaints.
void PaintBetweenWholeRatios(QPainter& painter, const QWidget& widget, const QImage& image,
                             const QRect& area, qreal ratio) {
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    const auto pixelOf = [ratio](int device, int offset) {
        return int(std::floor(device / ratio)) - offset;
    };
    // The window's device pixels whose corners lie in `area`, along one axis.
    const auto span = [&](int from, int to, int offset) {
        int first = int(std::floor((from + offset) * ratio)) - 1;
        while (pixelOf(first, offset) < from) ++first;
        int end = first;
        while (pixelOf(end, offset) <= to) ++end;
        return std::pair{first, end};
    };
    const auto [left, right] = span(area.left(), area.right(), at.x());
    const auto [top, bottom] = span(area.top(), area.bottom(), at.y());
    QImage shown(right - left, bottom - top, image.format());
    for (int y = top; y < bottom; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(pixelOf(y, at.y())));
        auto* row = reinterpret_cast<QRgb*>(shown.scanLine(y - top));
        for (int x = left; x < right; ++x) row[x - left] = from[pixelOf(x, at.x())];
    }
    // Drawn one to one at whole device pixels: the painter's own scale undone.
    const QTransform toDevice = painter.deviceTransform();
    const QPointF origin = toDevice.map(QPointF(0, 0));
    const qreal scale = toDevice.m11();
    painter.setTransform(QTransform(1 / scale, 0, 0, 1 / scale, (left - origin.x()) / scale,
                                    (top - origin.y()) / scale));
    painter.drawImage(QPoint(0, 0), shown);
}

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    // The raster stays put at the top-left corner: when the control grows, only what it newly
    // uncovers is repainted. The control does not paint every pixel it covers (the transparent
    // preview's background pixels, and whatever lies beyond the raster), so Qt paints the
    // window's background under it first.
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TImage::~TImage() = default;

void TImage::Show(TRaster& raster) {
    raster_ = &raster;
    PresentDirectly(!transparent_);
    // Called once per batch of drawing; the repaint runs after the current event.
    raster_->SetDirtyListener([this] {
        QMetaObject::invokeMethod(this, &TImage::RepaintDirtyArea, Qt::QueuedConnection);
    });
    update();
}

void TImage::SetTransparent(bool transparent) {
    transparent_ = transparent;
    if (transparent_) PresentDirectly(false);
    update();
}

QPoint TImage::RasterPixelAt(QPointF position) {
    return {int(std::floor(position.x())), int(std::floor(position.y()))};
}

void TImage::RepaintDirtyArea() {
    if (!raster_) return;
    const TRect dirty = raster_->TakeDirty();
    if (dirty.IsEmpty()) return;
    // With transparency the bottom-left pixel decides what shows anywhere, so the whole
    // (small) preview is redrawn.
    QRect area(dirty.Left, dirty.Top, dirty.Width(), dirty.Height());
    if (transparent_) {
        update();
    } else if (presenter_ && isVisible()) {
        // At once: there is nothing of Qt's to paint first, and a pointer move's pixels reach
        // the screen sooner.
        PresentOrRepaint(area);
    } else {
        // Between whole ratios the toolkit clips a repaint to the nearest device pixels: where
        // the area's far edge falls less than half into a device pixel, that pixel, which shows
        // the area's last raster pixel, would be left out. A pixel more takes it in.
        const qreal ratio = window()->windowHandle() ? window()->windowHandle()->devicePixelRatio()
                                                     : devicePixelRatioF();
        const QPoint at = mapTo(window(), QPoint(0, 0));
        const auto cutShort = [ratio](int end) {
            const qreal into = end * ratio - std::floor(end * ratio);
            return into > 1e-9 && into < 0.5;
        };
        if (cutShort(area.x() + area.width() + at.x())) area.setWidth(area.width() + 1);
        if (cutShort(area.y() + area.height() + at.y())) area.setHeight(area.height() + 1);
        update(area);
    }
}

QImage TImage::Picture() {
    return SharedImage(Canvas()).copy();
}

QImage TImage::ImageForDisplay() const {
    const QImage shared = SharedImage(*raster_);
    if (!transparent_ || raster_->Width() == 0 || raster_->Height() == 0) return shared;
    QImage masked = shared.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = masked.pixel(0, masked.height() - 1);
    for (int y = 0; y < masked.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            if (row[x] == key) row[x] = 0;
        }
    }
    return masked;
}

void TImage::PresentDirectly(bool directly) {
    presenter_ = directly ? MakeCanvasPresenter(*this) : nullptr;
    if (presenter_) {
        // The control alone: by default the toolkit gives every sibling a window of its own
        // too, which costs the start-up a window each.
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        setAttribute(Qt::WA_NativeWindow);
    }
    // Nothing of the window shows through an opaque raster, and Qt's painting keeps out of the
    // control's own window.
    setAttribute(Qt::WA_PaintOnScreen, presenter_ != nullptr);
    setAttribute(Qt::WA_NoSystemBackground, presenter_ != nullptr);
}

void TImage::PresentOrRepaint(const QRegion& area) {
    if (presenter_->Present(*raster_, area)) return;
    // It can no longer (the ratio is not a whole number now): Qt paints the control from now on.
    PresentDirectly(false);
    update();
}

QPaintEngine* TImage::paintEngine() const {
    return presenter_ ? nullptr : QWidget::paintEngine();
}

void TImage::paintEvent(QPaintEvent* event) {
    if (!raster_) return;
    if (presenter_) {
        PresentOrRepaint(event->region());
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect().intersected(QRect(0, 0, raster_->Width(), raster_->Height()));
    if (area.isEmpty()) return;
    // The window's own ratio: devicePixelRatioF() is rounded to 1/65536.
    const qreal ratio = window()->windowHandle() ? window()->windowHandle()->devicePixelRatio()
                                                 : devicePixelRatioF();
    if (ratio != std::floor(ratio)) {
        // A pixel more around: the device pixels the repaint covers that lie across its edge
        // are painted as well.
        const QRect around =
            area.adjusted(-1, -1, 1, 1) & QRect(0, 0, raster_->Width(), raster_->Height());
        PaintBetweenWholeRatios(painter, *this, ImageForDisplay(), around, ratio);
        return;
    }
    painter.drawImage(area, ImageForDisplay(), area);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    const QPoint p = RasterPixelAt(PointerIn(this, event));
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = RasterPixelAt(PointerIn(this, event));
    emit MouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = RasterPixelAt(PointerIn(this, event));
    emit MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}
