// SPDX-License-Identifier: MIT
// The window's mirror in the page, for the browser's accessibility tree. The window is drawn
// into one canvas element; the mirror is that canvas's fallback content, which browsers do not
// draw but give to assistive technology and let take the focus: a <button> for each button, an
// element of role "slider" for each slider, a <select> list box for the colour list with an
// <option> for each entry, and an element of role "img" for each picture, each with the words
// of the control's accessible interface (the ones a desktop's screen reader hears).
//
// In step both ways:
// - The page's focus follows the program's: the element of the control that has the program's
//   focus has the page's, so a screen reader says each control as Tab and clicks reach it. Keys
//   pressed on an element reach the program all the same, since its canvas hears the keys of
//   its fallback content.
// - The program's values go to the elements as they change, from the keys or the mouse.
// - What a screen reader does to an element (focus it, click it, choose an option) is done to
//   the control, through its accessible interface. A slider's steps up and down the browser
//   makes into the arrow keys, pressed on the element, and so on the control, which takes the
//   program's focus first. Pointer events a screen reader's click makes on an element are kept
//   from the canvas, where the window would take them for a press at their place on it.
//   (A range input would be set by its value; but the browser does not step one that is not
//   drawn, as fallback content is not.)
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "shell/PageAccessibility.h"

namespace {

using emscripten::val;

val Js(const QString& text) {
    return val(text.toStdString());
}

void SetWords(val& element, QAccessibleInterface* accessible, bool nameAsLabel) {
    const QString name = accessible->text(QAccessible::Name);
    if (nameAsLabel)
        element.call<void>("setAttribute", val("aria-label"), Js(name));
    else
        element.set("textContent", Js(name));
    const QString description = accessible->text(QAccessible::Description);
    if (!description.isEmpty())
        element.call<void>("setAttribute", val("aria-description"), Js(description));
}

struct TMirrored {
    QPointer<QWidget> control;
    val element;
};

// The pointer's events, of which a screen reader's click on an element makes some. Every one the
// window hears must come from its canvas: the toolkit's handlers fail on others.
constexpr const char* PointerEvents[] = {
    "pointerdown",  "pointerup",     "pointermove", "pointerover", "pointerout", "pointerenter",
    "pointerleave", "pointercancel", "mousedown",   "mouseup",     "mousemove",  "click"};

bool IsPointerEvent(const std::string& type) {
    return std::find(std::begin(PointerEvents), std::end(PointerEvents), type) !=
           std::end(PointerEvents);
}

class TPageMirror : public QObject {
public:
    TPageMirror(QWidget& window, val canvas) : QObject(&window), canvas_(std::move(canvas)) {
        // The window is an application that takes its own keys, not a text to edit: the toolkit
        // makes its canvas editable only to hear the clipboard's events, which it needs not.
        canvas_.call<void>("removeAttribute", val("contenteditable"));
        canvas_.call<void>("setAttribute", val("role"), val("application"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
        canvas_.call<void>("setAttribute", val("aria-label"),
                           Js(accessible->text(QAccessible::Name)));
        for (QWidget* control : InTabOrder(window)) Add(control);

        const val handler = val::module_property("kraskaMirrorEvent");
        for (const char* type : {"focus", "change"}) {
            for (TMirrored& mirrored : mirrored_)
                mirrored.element.call<void>("addEventListener", val(type), handler);
        }
        canvas_.call<void>("addEventListener", val("focus"), handler);
        // Before the canvas hears them, on the way down.
        const val frame = canvas_["parentElement"];
        for (const char* type : PointerEvents)
            frame.call<void>("addEventListener", val(type), handler, val(true));
        frame.call<void>("addEventListener", val("keydown"), handler, val(true));

        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { FollowFocus(now); });
    }

    void Handle(val event) {
        const std::string type = event["type"].as<std::string>();
        const val target = event["target"];
        if (IsPointerEvent(type)) {
            // Real pointer events are the canvas's: its fallback content is not drawn. Those of
            // a screen reader's click on an element are not given to the window, where they
            // would press at their place; the click itself operates the element's control.
            if (target == canvas_ || !canvas_.call<bool>("contains", target)) return;
            event.call<void>("stopPropagation");
            if (type != "click") return;
        }
        if (type == "focus" && target == canvas_) {
            // A click on the window or the page's Tab gives the canvas the focus: the element of
            // the program's focus takes it on.
            FollowFocus(QApplication::focusWidget());
            return;
        }
        TMirrored* mirrored = Find(target);
        if (!mirrored || !mirrored->control) return;
        QWidget* control = mirrored->control;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        if (type == "focus" || type == "keydown") {
            // A key pressed on an element that has not the page's focus (a slider stepped by a
            // screen reader) is for its control too.
            if (MirroredFor(QApplication::focusWidget()) != mirrored)
                control->setFocus(Qt::OtherFocusReason);
        } else if (type == "click") {
            if (QAccessibleActionInterface* actions = accessible->actionInterface();
                actions && accessible->role() == QAccessible::Button)
                actions->doAction(QAccessibleActionInterface::pressAction());
        } else if (type == "change" && accessible->role() == QAccessible::ComboBox) {
            ChooseEntry(accessible, target["selectedIndex"].as<int>());
        }
    }

private:
    // The window's controls in the order Tab reaches them from the one the focus starts on, then
    // those it does not reach.
    static std::vector<QWidget*> InTabOrder(QWidget& window) {
        std::vector<QWidget*> controls;
        auto add = [&controls](QWidget* widget) {
            if (std::find(controls.begin(), controls.end(), widget) == controls.end())
                controls.push_back(widget);
        };
        QWidget* first = window.focusWidget() ? window.focusWidget() : &window;
        QWidget* at = first;
        do {
            if (at != &window && window.isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus))
                add(at);
            at = at->nextInFocusChain();
        } while (at && at != first);
        for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) add(child);
        return controls;
    }

    void Add(QWidget* control) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        if (!accessible) return;
        const val document = val::global("document");
        val element = val::undefined();
        switch (accessible->role()) {
            case QAccessible::Button:
                element = document.call<val>("createElement", val("button"));
                element.set("type", val("button"));
                SetWords(element, accessible, false);
                break;
            case QAccessible::Slider: {
                element = document.call<val>("createElement", val("div"));
                element.call<void>("setAttribute", val("role"), val("slider"));
                QAccessibleValueInterface* value = accessible->valueInterface();
                element.call<void>("setAttribute", val("aria-valuemin"),
                                   Js(value->minimumValue().toString()));
                element.call<void>("setAttribute", val("aria-valuemax"),
                                   Js(value->maximumValue().toString()));
                SetWords(element, accessible, true);
                connect(static_cast<QAbstractSlider*>(control), &QAbstractSlider::valueChanged,
                        this, [this, control] { ShowValue(control); });
                break;
            }
            case QAccessible::ComboBox: {
                element = document.call<val>("createElement", val("select"));
                SetWords(element, accessible, true);
                QAccessibleInterface* list = accessible->child(0);
                const int count = list ? list->childCount() : 0;
                element.set("size", val(count));
                for (int row = 0; row < count; ++row) {
                    val option = document.call<val>("createElement", val("option"));
                    SetWords(option, list->child(row), false);
                    element.call<void>("appendChild", option);
                }
                if (auto* box = qobject_cast<QComboBox*>(control))
                    connect(box, &QComboBox::currentIndexChanged, this,
                            [this, control] { ShowValue(control); });
                break;
            }
            case QAccessible::Graphic:
                element = document.call<val>("createElement", val("div"));
                element.call<void>("setAttribute", val("role"), val("img"));
                SetWords(element, accessible, true);
                break;
            default:
                // Labels name their sliders; the rest has no words of its own.
                return;
        }
        // Focused by the program, not by the page's Tab, which the program takes itself.
        if (control->focusPolicy() != Qt::NoFocus) element.set("tabIndex", val(-1));
        canvas_.call<void>("appendChild", element);
        mirrored_.push_back({control, element});
        ShowValue(control);
    }

    void ShowValue(QWidget* control) {
        TMirrored* mirrored = MirroredFor(control);
        if (!mirrored) return;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        if (QAccessibleValueInterface* value = accessible->valueInterface())
            mirrored->element.call<void>("setAttribute", val("aria-valuenow"),
                                         Js(value->currentValue().toString()));
        else if (auto* box = qobject_cast<QComboBox*>(control))
            mirrored->element.set("selectedIndex", val(box->currentIndex()));
    }

    // Chosen as a screen reader chooses it on the desktop: the entry's own action.
    static void ChooseEntry(QAccessibleInterface* box, int row) {
        QAccessibleInterface* list = box->child(0);
        QAccessibleInterface* entry = list ? list->child(row) : nullptr;
        if (QAccessibleActionInterface* actions = entry ? entry->actionInterface() : nullptr)
            actions->doAction(QAccessibleActionInterface::pressAction());
    }

    void FollowFocus(QWidget* focus) {
        if (TMirrored* mirrored = MirroredFor(focus)) {
            val options = val::object();
            options.set("preventScroll", true);
            if (!(val::global("document")["activeElement"] == mirrored->element))
                mirrored->element.call<void>("focus", options);
        }
    }

    // The mirrored control that is `widget` or holds it (a colour list's open view is its box's).
    TMirrored* MirroredFor(QObject* widget) {
        for (QObject* at = widget; at; at = at->parent()) {
            for (TMirrored& mirrored : mirrored_)
                if (mirrored.control == at) return &mirrored;
        }
        return nullptr;
    }

    TMirrored* Find(const val& element) {
        for (TMirrored& mirrored : mirrored_)
            if (mirrored.element == element) return &mirrored;
        return nullptr;
    }

    val canvas_;
    std::vector<TMirrored> mirrored_;
};

TPageMirror* Mirror = nullptr;

void HandleMirrorEvent(val event) {
    if (Mirror) Mirror->Handle(std::move(event));
}

}  // namespace

EMSCRIPTEN_BINDINGS(kraska_page_mirror) {
    emscripten::function("kraskaMirrorEvent", &HandleMirrorEvent);
}

void MirrorOnPage(QWidget& window) {
    // The canvas the page gave the program's screen.
    const val screens = val::module_property("qtContainerElements");
    if (Mirror || screens.isUndefined() || screens.isNull() || screens["length"].as<int>() < 1)
        return;
    Mirror = new TPageMirror(window, screens[0]);
    QObject::connect(Mirror, &QObject::destroyed, [] { Mirror = nullptr; });
}
