// SPDX-License-Identifier: MIT
// The fair baseline of the start-up and memory figures: a plain Qt program that shows the
// program's widgets, with the same captions, geometry, font and background, and does nothing
// with them. Two labels, three buttons, two sliders with ticks, a 50-entry colour list with
// 16 x 16 swatches, and two images of the canvas's and the preview's sizes shown by QLabels.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include "canvas/ColorList.h"

namespace {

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
    window.move(212, 181);
    window.resize(972, 640);

    AddImage({89, 81}, {8, 152}, &window);
    AddLabel(QStringLiteral("Размер точки"), {8, 240, 70, 13}, &window);
    AddLabel(QStringLiteral("Прозрачность"), {16, 80, 72, 13}, &window);
    AddImage({689, 513}, {224, 72}, &window);
    AddSlider(3, {8, 104, 153, 45}, &window);

    auto* colors = new QComboBox(&window);
    colors->setIconSize(QSize(16, 16));
    for (const TColorEntry& entry : ColorListEntries)
        colors->addItem(Swatch(entry.Value), QString::fromLatin1(entry.Name));
    colors->setCurrentIndex(colors->findText(QStringLiteral("clBlue")));  // as the program starts
    colors->setGeometry(8, 8, 145, 22);

    AddButton(QStringLiteral("Очистить"), {528, 8, 75, 25}, &window);
    AddButton(QStringLiteral("Создать точку"), {160, 8, 177, 25}, &window);
    AddSlider(5, {8, 280, 161, 45}, &window);
    AddButton(QStringLiteral("Создать метель"), {344, 8, 177, 25}, &window);

    window.show();
    return QApplication::exec();
}
