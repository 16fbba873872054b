// SPDX-License-Identifier: MIT
#include "shell/TColorBox.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <algorithm>
#include <map>

#include "canvas/SystemColors.h"
#include "shell/ColorNames.h"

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

// The list's entries, each with the swatch of its value (Qt::UserRole) drawn when it is first
// shown: until the list is opened only the chosen entry's swatch is, so start-up draws one.
// Each also tells assistive technology in words what colour it is, with the value it has now.
class SwatchModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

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
        auto [swatch, isNew] = swatches_.try_emplace(value);
        if (isNew) swatch->second = SwatchFor(value);
        return swatch->second;
    }

private:
    mutable std::map<TColor, QIcon> swatches_;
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

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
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
