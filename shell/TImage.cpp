// SPDX-License-Identifier: MIT
#include "shell/TImage.h"

#include "shell/CanvasPresenter.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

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
    const QRect area(dirty.Left, dirty.Top, dirty.Width(), dirty.Height());
    if (transparent_) {
        update();
    } else if (presenter_ && isVisible()) {
        // At once: there is nothing of Qt's to paint first, and a pointer move's pixels reach
        // the screen sooner.
        if (!presenter_->Present(*raster_, area)) {
            PresentDirectly(false);
            update();
        }
    } else {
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
    if (presenter_) setAttribute(Qt::WA_NativeWindow);
    // Nothing of the window shows through an opaque raster, and Qt's painting keeps out of the
    // control's own window.
    setAttribute(Qt::WA_PaintOnScreen, presenter_ != nullptr);
    setAttribute(Qt::WA_NoSystemBackground, presenter_ != nullptr);
}

QPaintEngine* TImage::paintEngine() const {
    return presenter_ ? nullptr : QWidget::paintEngine();
}

void TImage::paintEvent(QPaintEvent* event) {
    if (!raster_) return;
    if (presenter_) {
        if (presenter_->Present(*raster_, event->region())) return;
        PresentDirectly(false);
        update();
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect().intersected(QRect(0, 0, raster_->Width(), raster_->Height()));
    if (area.isEmpty()) return;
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
