// SPDX-License-Identifier: MIT
#include "shell/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <vector>

#include "shell/AtSpiBridge.h"
#include "shell/TColorBox.h"
#include "shell/TImage.h"

namespace {

// The canvas and the preview: pictures, with their description and where they are.
class TImageAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    // The Graphic role matters beyond speech: the AT-SPI extension looks for an image interface
    // only on objects with this role.
    explicit TImageAccessible(QWidget* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    // The cast to the image interface must come before the conversion to void*. That base lies at
    // its own address inside the object, and the caller turns the pointer straight back into a
    // QAccessibleImageInterface. Other requests go to the base class, so what Qt offers for a
    // widget stays available.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString imageDescription() const override { return widget()->accessibleDescription(); }
    QSize imageSize() const override { return widget()->size(); }
    // In screen coordinates; the bridge extension subtracts the window's or the parent's origin
    // when a client asks for relative ones.
    QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }
};

// One entry of the colour list; its action chooses it, as stepping onto it with a key does.
class TColorEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The entry stands for a row number, not for a particular colour: if the box's rows change,
    // the same entry describes whatever is now at that row. The list pointer is not owned; the
    // list deletes its entries.
    TColorEntryAccessible(TColorBox* box, QAccessibleInterface* list, int row)
        : box_(box), list_(list), row_(row) {}

    // Fails once the box is destroyed, as QPointer then turns null, or when the box has shrunk to
    // row_ entries or fewer. The methods below that reach into the box check this first.
    bool isValid() const override { return box_ && row_ < box_->count(); }
    // There is no QObject behind an entry, so events about it have to be built from the interface
    // itself.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_->window(); }
    QAccessibleInterface* parent() const override { return list_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return box_->itemText(row_);
        if (t == QAccessible::Description) return box_->DescriptionAt(row_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        // The validity check comes first because it also guards the box pointer against being
        // null.
        state.selected = isValid() && box_->currentIndex() == row_;
        state.invisible = !isValid() || !box_->view()->isVisible();
        return state;
    }
    // Where the entry shows in the open list; nowhere while the list is closed.
    QRect rect() const override {
        if (!isValid() || !box_->view()->isVisible()) return {};
        const QRect inView = box_->view()->visualRect(box_->model()->index(row_, 0));
        // visualRect answers in viewport coordinates, so the viewport does the mapping; the view
        // itself would be off by its frame. With the viewport at 100, 200 on the screen and the
        // row at 0, 40, the entry is at 100, 240.
        return {box_->view()->viewport()->mapToGlobal(inView.topLeft()), inView.size()};
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) Choose();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Shared by the press action and by SelectChild. Setting the index emits currentIndexChanged
    // only if the row differs from the current one, so choosing the present entry closes the list
    // but announces nothing.
    void Choose() {
        if (!isValid()) return;
        box_->hidePopup();
        box_->setCurrentIndex(row_);
    }

private:
    QPointer<TColorBox> box_;
    QAccessibleInterface* list_;
    int row_;
};

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
using TSelectionBase = TAccessibleSelection;
#else
// Declares the same three methods as TAccessibleSelection, so that TEntrySelection can override
// them unchanged with either Qt.
class TSelectionBase : public QAccessibleSelectionInterface {
public:
    virtual int SelectedChild() const = 0;
    virtual QAccessibleInterface* Item(int index) const = 0;
    virtual bool SelectChild(int index) = 0;
};
#endif

// Choosing among the colour list's entries, for both the list and the box that holds it (as
// toolkits' combo boxes do, whose selection is the entry chosen in their list). Before Qt 6.5 the
// bridge's extension serves it; from 6.5 on Qt's own Selection interface does. Exactly one entry
// is always chosen, so none can be unchosen.
class TEntrySelection : public TSelectionBase {
public:
    // The list may still be under construction here, as TColorListAccessible passes itself, so the
    // pointer may be stored but not called.
    TEntrySelection(TColorBox* box, QAccessibleInterface* list) : box_(box), list_(list) {}

    int SelectedChild() const override { return box_ ? box_->currentIndex() : -1; }
    // Asks the list even when the box is the one being queried: the box's own only child is the
    // list, not an entry. Null for an index out of range.
    QAccessibleInterface* Item(int index) const override { return list_->child(index); }
    bool SelectChild(int index) override {
        // The cast holds because list_ is a TColorListAccessible in both uses, and its child()
        // makes nothing but colour entries.
        auto* entry = static_cast<TColorEntryAccessible*>(Item(index));
        if (entry) entry->Choose();
        // True means that the entry exists, not that the selection changed: with 20 entries, index
        // 19 gives true and index 20 false.
        return entry;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    int selectedItemCount() const override {
        return SelectedChild() < 0 ? 0 : 1;
    }
    QList<QAccessibleInterface*> selectedItems() const override {
        if (SelectedChild() < 0) return {};
        return {Item(SelectedChild())};
    }
    bool select(QAccessibleInterface* item) override {
        // An item that is not from this list has index -1, for which child() returns null, so the
        // result is false and the box stays as it was.
        return SelectChild(list_->indexOfChild(item));
    }
    bool unselect(QAccessibleInterface*) override {
        return false;
    }
    bool selectAll() override {
        return false;
    }
    bool clear() override {
        return false;
    }
#endif

private:
    QPointer<TColorBox> box_;
    QAccessibleInterface* list_;
};

// The list of colours inside the colour box; choosing one of its entries is choosing the colour.
class TColorListAccessible : public QAccessibleInterface, public TEntrySelection {
public:
    TColorListAccessible(TColorBox* box, QAccessibleInterface* owner)
        : TEntrySelection(box, this), box_(box), owner_(owner) {}
    // Entries are deleted through Qt's cache, where uniqueId registers them if they were not there
    // yet. A plain delete would leave their ids pointing at freed memory.
    ~TColorListAccessible() override {
        for (QAccessibleInterface* entry : entries_)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(entry));
    }

    bool isValid() const override { return box_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_->window(); }
    QAccessibleInterface* parent() const override { return owner_; }
    // Made as they are asked for: the list may still be filling when this is made.
    TColorEntryAccessible* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        while (int(entries_.size()) <= index)
            entries_.push_back(new TColorEntryAccessible(
                box_, const_cast<TColorListAccessible*>(this), int(entries_.size())));
        return entries_[index];
    }
    int childCount() const override { return box_ ? box_->count() : 0; }
    // Searches only the entries made so far, which is enough, since a caller can have got an entry
    // only from child().
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto at = std::find(entries_.begin(), entries_.end(), child);
        return at == entries_.end() ? -1 : int(at - entries_.begin());
    }
    // Takes screen coordinates, like rect(). While the list is closed each row's rectangle is
    // empty, so nothing is found.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int row = 0; row < childCount(); ++row)
            if (child(row)->rect().contains(x, y)) return child(row);
        return nullptr;
    }
    QAccessible::Role role() const override { return QAccessible::List; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !box_ || !box_->view()->isVisible();
        return state;
    }
    QRect rect() const override {
        if (!box_ || !box_->view()->isVisible()) return {};
        const QWidget* view = box_->view();
        return {view->mapToGlobal(QPoint(0, 0)), view->size()};
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::SelectionInterface
                   ? static_cast<QAccessibleSelectionInterface*>(this)
                   : nullptr;
    }
#endif

private:
    QPointer<TColorBox> box_;
    QAccessibleInterface* owner_;
    // Mutable because child() is const in Qt's interface and yet adds to it; owned, and released
    // in the destructor.
    mutable std::vector<TColorEntryAccessible*> entries_;
};

// The colour box: named by its chosen entry, like Qt's own combo boxes, with the list of
// entries as its one child.
class TColorBoxAccessible : public QAccessibleWidget, public TEntrySelection {
public:
    explicit TColorBoxAccessible(TColorBox* box)
        : TColorBoxAccessible(box, new TColorListAccessible(box, this)) {}
    TColorBoxAccessible(TColorBox* box, TColorListAccessible* list)
        : QAccessibleWidget(box, QAccessible::ComboBox), TEntrySelection(box, list), list_(list) {
        // The list's selection changes with every entry chosen, also while it is closed: a
        // screen reader then says the new entry, as the box shows it.
        // While the list is open its own view has the focus, and the toolkit tells each entry
        // the view steps onto: told twice, from two places, a screen reader would say the whole
        // way to each entry again at every step.
        QObject::connect(box, &QComboBox::currentIndexChanged, box, [box, list = list_](int row) {
            if (box->view()->isVisible()) return;
            if (QAccessibleInterface* entry = list->child(row)) {
                QAccessibleEvent chosen(entry, QAccessible::SelectionAdd);
                QAccessible::updateAccessibility(&chosen);
            }
        });
        // Open or closed, as a screen reader follows it.
        QObject::connect(box, &TColorBox::ListShown, box, [box](bool shown) {
            QAccessible::State changed;
            changed.expanded = true;
            changed.collapsed = true;
            QAccessibleStateChangeEvent event(box, changed);
            QAccessible::updateAccessibility(&event);
            AnnounceExpanded(QAccessible::queryAccessibleInterface(box), shown);
        });
    }
    ~TColorBoxAccessible() override {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(list_));
    }

    // The cast relies on CreateAccessible, which makes this class for TColorBox objects only.
    TColorBox* Box() const { return static_cast<TColorBox*>(widget()); }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override { return index == 0 ? list_ : nullptr; }
    // The open list's own view has the list's place too: a screen reader that finds the focus
    // on a child its parent does not own takes it for a dead object and says nothing of it.
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == list_ || (child && child->object() == Box()->view()) ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return list_->rect().contains(x, y) ? list_ : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if ((t == QAccessible::Name && widget()->accessibleName().isEmpty()) ||
            t == QAccessible::Value)
            return Box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Box()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            // Both actions toggle: they open a closed list and close an open one.
            Box()->view()->isVisible() ? Box()->hidePopup() : Box()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::SelectionInterface)
            return static_cast<QAccessibleSelectionInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
#endif

private:
    TColorListAccessible* list_;
};

// While a colour list is open, its box's change of value goes unsaid: the list's own view has
// the focus and is told each entry it steps onto, and the bridge would tell the box's change as
// a change of its selection too, which a screen reader says with the whole way to the entry.
void FilterUpdates(QAccessibleEvent* event) {
    if (event->type() == QAccessible::ValueChanged) {
        if (auto* box = qobject_cast<TColorBox*>(event->object()); box && box->view()->isVisible())
            return;
    }
    // The platform's own handling, which is there when no handler is.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&FilterUpdates);
}

// A short message about what has just happened, which screen readers say as it shows: in no
// control of its own, so that nothing in the window changes for it. Each message is an object
// of its own, so that a screen reader keeping what it learnt of the last one says the new one.
class TAnnouncementAccessible : public QAccessibleInterface {
public:
    TAnnouncementAccessible(QWidget& window, QString phrase)
        : window_(&window), phrase_(std::move(phrase)) {}

    bool isValid() const override { return window_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return window_ ? QAccessible::queryAccessibleInterface(window_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? phrase_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return {}; }

private:
    QPointer<QWidget> window_;
    QString phrase_;
};

QString Phrase(TOutcome outcome) {
    switch (outcome) {
        case TOutcome::Cleared:
            return QStringLiteral("Холст очищен");
        case TOutcome::RoundBrushMade:
            return QStringLiteral("Создана круглая кисть");
        case TOutcome::SprayBrushMade:
            return QStringLiteral("Создана метель");
        case TOutcome::Undone:
            return QStringLiteral("Отменено");
        case TOutcome::NothingToUndo:
            return QStringLiteral("Нечего отменять");
        case TOutcome::Redone:
            return QStringLiteral("Возвращено");
        case TOutcome::NothingToRedo:
            return QStringLiteral("Нечего возвращать");
        case TOutcome::Copied:
            return QStringLiteral("Рисунок скопирован");
    }
    return {};
}

// The class of the program's window, shown as a frame.
const char* WindowClass = nullptr;

// Qt calls this with a class name and the object when it needs an interface; null leaves the
// object to Qt's other factories. The names are compared exactly, and each match is what justifies
// the cast beside it.
QAccessibleInterface* CreateAccessible(const QString& className, QObject* object) {
    if (WindowClass && className == QLatin1String(WindowClass))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String(TImage::staticMetaObject.className()))
        return new TImageAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String(TColorBox::staticMetaObject.className()))
        return new TColorBoxAccessible(static_cast<TColorBox*>(object));
    return nullptr;
}

}  // namespace

void InstallAccessibility(const QMetaObject& window) {
    WindowClass = window.className();
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(&CreateAccessible);
    // Another handler installed before (a test's) keeps its place.
    if (QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&FilterUpdates))
        QAccessible::installUpdateHandler(previous);
    ExtendAtSpiBridge();
}

void PrepareAccessibility() {
    PrepareAtSpiBridge();
}

void Announce(QWidget& window, TOutcome outcome) {
    if (!QAccessible::isActive()) return;
    // The last few stay while a screen reader may still be asking about them.
    static std::deque<QAccessible::Id> recent;
    auto* announcement = new TAnnouncementAccessible(window, Phrase(outcome));
    recent.push_back(QAccessible::registerAccessibleInterface(announcement));
    AnnounceShown(announcement);
    while (recent.size() > 4) {
        QAccessible::deleteAccessibleInterface(recent.front());
        recent.pop_front();
    }
}
