#include "shell/TColorBox.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include "canvas/SystemColors.h"

namespace {

QIcon SwatchFor(TColor value) {
    const TColor plain = ResolveColor(value);
    QPixmap swatch(16, 16);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(RedOf(plain), GreenOf(plain), BlueOf(plain)));
    painter.drawRect(1, 2, 13, 11);
    return QIcon(swatch);
}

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

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(16, 16));
    setItemDelegate(new FixedHeightDelegate(ItemHeight, this));
    for (const TColorEntry& entry : ColorListEntries) {
        addItem(SwatchFor(entry.Value), QString::fromLatin1(entry.Name),
                QVariant::fromValue(entry.Value));
    }
}

TColor TColorBox::ValueAt(int index) const {
    return itemData(index).value<TColor>();
}

TColor TColorBox::Selected() const {
    return currentIndex() < 0 ? clBlack : ValueAt(currentIndex());
}

void TColorBox::SetSelected(TColor value) {
    const int index = findData(QVariant::fromValue(value));
    if (index >= 0)
        setCurrentIndex(index);
}
