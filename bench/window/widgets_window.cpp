// SPDX-License-Identifier: MIT
// The fair baseline of the start-up and memory figures: a plain Qt program that shows the
// program's widgets (from the window's list of controls), with the same captions, geometry, font
// and background, and does nothing with them. Two labels, three buttons, two sliders with ticks, a
// 50-entry colour list with 16 x 16 swatches, and two images of the canvas's and the preview's
// sizes shown by QLabels.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <string_view>

#include "painting/ColorList.h"
#include "painting/FormControls.h"
#include "painting/FormLayout.h"

namespace {

QRect Box(FormLayout::TBox box) {
    return {box.Left, box.Top, box.Width, box.Height};
}

QLabel* AddLabel(const QString& caption, QRect geometry, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(QRect(geometry.topLeft(), geometry.size().expandedTo(label->sizeHint())));
    return label;
}

void AddButton(const QString& caption, QRect geometry, QWidget* parent) {
    (new QPushButton(caption, parent))->setGeometry(geometry);
}

void AddSlider(int value, QRect geometry, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, 10);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setValue(value);
    slider->setGeometry(geometry);
}

void AddImage(QSize size, QPoint at, QWidget* parent) {
    QImage white(size, QImage::Format_RGB32);
    white.fill(Qt::white);
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap::fromImage(std::move(white)));
    label->setGeometry(QRect(at, size));
}

// A framed swatch of the entry's colour; system colours, which only the program resolves,
// show their low bytes.
QIcon Swatch(TColor value) {
    QPixmap swatch(16, 16);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF));
    painter.drawRect(1, 2, 13, 11);
    return QIcon(swatch);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    window.setFont(font);
    QPalette background = window.palette();
    background.setColor(QPalette::Window, QColor(0xEAEAEA));
    window.setPalette(background);
    window.setAutoFillBackground(true);
    window.move(FormLayout::WindowLeft, FormLayout::WindowTop);
    window.resize(FormLayout::WindowOuterWidth, FormLayout::WindowOuterHeight);

    for (const TControl& control : FormControls::Controls) {
        const QRect box = Box(control.Box);
        const QString caption = QString::fromUtf8(control.Caption);
        switch (control.Type) {
            case TControlType::Image:
                AddImage(box.size(), box.topLeft(), &window);
                break;
            case TControlType::Label:
                AddLabel(caption, box, &window);
                break;
            case TControlType::TrackBar:
                AddSlider(std::string_view(control.Name) == "TrackBar1" ? FormLayout::StartOpacity
                                                                        : FormLayout::StartSize,
                          box, &window);
                break;
            case TControlType::ColorBox: {
                auto* colors = new QComboBox(&window);
                colors->setIconSize(QSize(16, 16));
                for (const TColorEntry& entry : ColorListEntries)
                    colors->addItem(Swatch(entry.Value), QString::fromLatin1(entry.Name));
                colors->setCurrentIndex(
                    colors->findText(QStringLiteral("clBlue")));  // as the program starts
                colors->setGeometry(box);
                break;
            }
            case TControlType::Button:
                AddButton(caption, box, &window);
                break;
        }
    }

    window.show();
    return QApplication::exec();
}
