// SPDX-License-Identifier: MIT
#include "shell/TColorBox.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "canvas/SystemColors.h"
#include "shell/ColorNames.h"

namespace {

// The swatch of a colour in a frame of the list's text colour, so that a colour as dark as the
// list's background (or as light) still shows its edge; the highlighted entry's frame is in the
// highlighted text's colour.
QPixmap Swatch(TColor value, QColor frame, int pixelRatio) {
    const TColor plain = ResolveColor(value);
    QPixmap swatch(16 * pixelRatio, 16 * pixelRatio);
    swatch.setDevicePixelRatio(pixelRatio);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.fillRect(QRect(1, 2, 14, 12), frame);
    painter.fillRect(QRect(2, 3, 12, 10), QColor(RedOf(plain), GreenOf(plain), BlueOf(plain)));
    return swatch;
}

// The swatch for every mode the list draws in, crisp at twice the pixel density as well.
QIcon SwatchIcon(TColor value, QColor text, QColor highlighted) {
    QIcon icon;
    for (const int ratio : {1, 2}) {
        icon.addPixmap(Swatch(value, text, ratio), QIcon::Normal);
        icon.addPixmap(Swatch(value, highlighted, ratio), QIcon::Selected);
    }
    return icon;
}

// The list's entries, each with the swatch of its value (Qt::UserRole) drawn when it is first
// shown: until the list is opened only the chosen entry's swatch is, so start-up draws one.
// Each also tells assistive technology in words what colour it is, with the value it has now.
class SwatchModel : public QStandardItemModel {
public:
    explicit SwatchModel(QComboBox* box) : QStandardItemModel(box), box_(box) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::AccessibleDescriptionRole && index.isValid()) {
            const QByteArray name =
                QStandardItemModel::data(index, Qt::DisplayRole).toString().toLatin1();
            return ColorDescription(name.constData(),
                                    QStandardItemModel::data(index, Qt::UserRole).value<TColor>());
        }
        if (role != Qt::DecorationRole || !index.isValid())
            return QStandardItemModel::data(index, role);
        const TColor value = QStandardItemModel::data(index, Qt::UserRole).value<TColor>();
        const QPalette& palette = box_->view()->palette();
        const QRgb text = palette.color(QPalette::Text).rgba(),
                   highlighted = palette.color(QPalette::HighlightedText).rgba();
        auto [swatch, isNew] = swatches_.try_emplace(std::tuple(value, text, highlighted));
        if (isNew)
            swatch->second =
                SwatchIcon(value, QColor::fromRgba(text), QColor::fromRgba(highlighted));
        return swatch->second;
    }

private:
    QComboBox* box_;
    mutable std::map<std::tuple<TColor, QRgb, QRgb>, QIcon> swatches_;
};

// Every row of the open list has the same height, whatever the font and the style would make it.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

constexpr int ItemHeight = 16;
// The rows the open list shows at a time, as the desktop the layout comes from drops them down.
constexpr int DropDownCount = 8;

// Whatever the desktop's style prefers, the list drops down under the box (above it where the
// screen has no room below), a few rows at a time with a scroll bar, instead of covering the
// screen from the chosen entry up and down.
class ListBelowStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The row a key moves to in the open list, or -1 for a key that does not step.
int RowAfterKey(int key, int row, int rows, int page) {
    switch (key) {
        case Qt::Key_Up:
            return std::max(row - 1, 0);
        case Qt::Key_Down:
            return std::min(row + 1, rows - 1);
        case Qt::Key_PageUp:
            return std::max(row - page, 0);
        case Qt::Key_PageDown:
            return std::min(row + page, rows - 1);
        case Qt::Key_Home:
            return 0;
        case Qt::Key_End:
            return rows - 1;
        default:
            return -1;
    }
}

// How well one colour reads on another: the ratio of their relative luminances, each plus 0.05,
// as the Web Content Accessibility Guidelines reckon it.
double RelativeLuminance(QColor colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

double ContrastRatio(QColor a, QColor b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The highlighted row's colours, so that its text reads at 4.5 : 1 as body text asks, also at the
// small font's softened edges: the theme's own pair where it reaches 7 : 1; otherwise black or
// white, whichever reads better on the theme's highlight, with the highlight taken towards the
// other one until the pair reaches 7 : 1.
std::pair<QColor, QColor> ReadableHighlight(QColor highlight, QColor text) {
    constexpr double Wanted = 7;
    if (ContrastRatio(highlight, text) >= Wanted) return {highlight, text};
    const QColor white(Qt::white), black(Qt::black);
    text = ContrastRatio(highlight, white) >= ContrastRatio(highlight, black) ? white : black;
    const QColor away = text == white ? black : white;
    for (int step = 0; step < 30 && ContrastRatio(highlight, text) < Wanted; ++step)
        highlight = QColor((highlight.red() * 9 + away.red()) / 10,
                           (highlight.green() * 9 + away.green()) / 10,
                           (highlight.blue() * 9 + away.blue()) / 10);
    return {highlight, text};
}

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
    auto* listBelow = new ListBelowStyle;
    listBelow->setParent(this);
    setStyle(listBelow);
    setMaxVisibleItems(DropDownCount);
    setModel(new SwatchModel(this));
    setIconSize(QSize(16, 16));
    setItemDelegate(new FixedHeightDelegate(ItemHeight, this));
    for (const TColorEntry& entry : ColorListEntries)
        addItem(QString::fromLatin1(entry.Name), QVariant::fromValue(entry.Value));
    // An open list would only move its highlight and choose on Enter.
    view()->installEventFilter(this);
}

bool TColorBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row =
            key->modifiers() & Qt::AltModifier
                ? -1
                : RowAfterKey(key->key(), currentIndex(), count(), maxVisibleItems() - 1);
        if (row >= 0) {
            setCurrentIndex(row);
            view()->setCurrentIndex(model()->index(row, modelColumn(), rootModelIndex()));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TColorBox::showPopup() {
    QAbstractItemView* list = view();
    // The chosen entry's row reads in the desktop's colours as they are now.
    QPalette colours = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const auto [highlight, text] =
            ReadableHighlight(colours.color(group, QPalette::Highlight),
                              colours.color(group, QPalette::HighlightedText));
        colours.setColor(group, QPalette::Highlight, highlight);
        colours.setColor(group, QPalette::HighlightedText, text);
    }
    list->setPalette(colours);
    list->setMinimumWidth(list->sizeHintForColumn(0) +
                          list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth());
    const bool wasShown = list->isVisible();
    QComboBox::showPopup();
    if (!wasShown && list->isVisible()) emit ListShown(true);
}

void TColorBox::hidePopup() {
    const bool wasShown = view()->isVisible();
    QComboBox::hidePopup();
    if (wasShown && !view()->isVisible()) emit ListShown(false);
}

QString TColorBox::DescriptionAt(int index) const {
    return itemData(index, Qt::AccessibleDescriptionRole).toString();
}

TColor TColorBox::ValueAt(int index) const {
    return itemData(index).value<TColor>();
}

TColor TColorBox::Selected() const {
    return currentIndex() < 0 ? clBlack : ValueAt(currentIndex());
}

void TColorBox::SetSelected(TColor value) {
    const int index = findData(QVariant::fromValue(value));
    if (index >= 0) setCurrentIndex(index);
}
