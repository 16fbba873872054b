// SPDX-License-Identifier: MIT
#include "shell/Unit1.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <string_view>
#include <vector>

#include "painting/BrushKinds.h"
#include "painting/FormControls.h"
#include "painting/FormLayout.h"
#include "shell/Accessibility.h"
#include "shell/ButtonKeys.h"
#include "shell/ClipboardImage.h"
#include "shell/FocusMark.h"
#include "shell/LayoutShortcuts.h"
#include "shell/PageAccessibility.h"
#include "shell/ProgramIcon.h"
#include "shell/TColorBox.h"
#include "shell/TImage.h"
#include "shell/TTrackBar.h"
#include "shell/WindowPlacement.h"

namespace {

constexpr QPoint WindowPosition{FormLayout::WindowLeft, FormLayout::WindowTop};
constexpr QSize WindowOuterSize{FormLayout::WindowOuterWidth, FormLayout::WindowOuterHeight};
constexpr QRgb WindowBackground = 0xEAEAEA;
// The labels' text stands on that fixed background, so it keeps the colour that reads there
// (17.5 : 1) whatever colours the desktop's theme gives the controls, which draw their own.
constexpr QRgb LabelText = 0x000000;

QRect Geometry(FormLayout::TBox box) {
    return QRect(box.Left, box.Top, box.Width, box.Height);
}

QWidget* ControlOf(const TForm1& form, const TControl& row) {
    return form.findChild<QWidget*>(QLatin1String(row.Name), Qt::FindDirectChildrenOnly);
}

template <class Control>
Control* Named(const TForm1& form, std::string_view name) {
    return static_cast<Control*>(ControlOf(form, FormControls::Named(name)));
}

// Labels grow with their caption, so it shows whole in whatever font the desktop substitutes.
QLabel* MakeLabel(const QString& caption, QRect geometry, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    QPalette text;
    text.setColor(QPalette::WindowText, QColor(LabelText));
    label->setPalette(text);
    label->setGeometry(QRect(geometry.topLeft(), geometry.size().expandedTo(label->sizeHint())));
    return label;
}

// What screen readers say about each control (FormControls.h). Buttons speak their captions and
// each slider the caption of the label that names it; the rest are named there. The canvas's
// description names the keys, and Tab reaches it after the other controls, so that a screen
// reader announces them.
void DescribeControls(TForm1& form) {
    form.setAccessibleName(QStringLiteral("Краска"));
    for (const TControl& row : FormControls::Controls) {
        QWidget* control = ControlOf(form, row);
        if (row.AccessibleName) control->setAccessibleName(QString::fromUtf8(row.AccessibleName));
        if (row.Description) control->setAccessibleDescription(QString::fromUtf8(row.Description));
        if (row.Labels)
            static_cast<QLabel*>(control)->setBuddy(
                ControlOf(form, FormControls::Named(row.Labels)));
    }
}

// An action for the keys of `standard` as the desktop binds them, and `usual` besides, that
// works whichever of the window's controls has the focus. None of the keys is one a control
// answers to itself.
QAction* AddShortcut(QWidget& window, QKeySequence::StandardKey standard,
                     std::initializer_list<QKeySequence> usual) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const QKeySequence& key : usual) {
        if (!keys.contains(key)) keys.append(key);
    }
    auto* action = new QAction(&window);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    BuildControls();
    // The timer counts from the moment the window is built, before FormCreate.
    Timer1->start();
    FormCreate();
}

TForm1::~TForm1() = default;

// The layout's controls with their settings, in their places; the window's own look comes first,
// since the labels take their size from the font.
void TForm1::BuildControls() {
    SetLook();
    CreateControls();
    ConnectEvents();
    AddKeys();
    SetTabOrder();
    DescribeControls(*this);
    MirrorOnPage(*this);
}

// The layout's font, background, title, icon and place.
void TForm1::SetLook() {
    setWindowTitle(QString());
    setWindowIcon(ProgramIcon());
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    setFont(font);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(WindowBackground));
    setPalette(background);
    setAutoFillBackground(true);
    KeepOuterFrame(*this, QRect(WindowPosition, WindowOuterSize));
}

// Every control of the list in its place, with its caption; then each member is the control of
// its name.
void TForm1::CreateControls() {
    for (const TControl& row : FormControls::Controls) {
        const QString caption = QString::fromUtf8(row.Caption);
        const QRect geometry = Geometry(row.Box);
        QWidget* control = nullptr;
        switch (row.Type) {
            case TControlType::Image:
                control = new TImage(this);
                break;
            case TControlType::Label:
                control = MakeLabel(caption, geometry, this);
                break;
            case TControlType::TrackBar:
                control = new TTrackBar(this);
                break;
            case TControlType::ColorBox:
                control = new TColorBox(this);
                break;
            case TControlType::Button: {
                auto* button = new QPushButton(caption, this);
                button->setAutoDefault(false);
                PressOnEnter(*button);
                control = button;
                break;
            }
        }
        control->setObjectName(QLatin1String(row.Name));
        if (row.Type != TControlType::Label) control->setGeometry(geometry);
    }
    Image2 = Named<TImage>(*this, "Image2");
    Label1 = Named<QLabel>(*this, "Label1");
    Label2 = Named<QLabel>(*this, "Label2");
    Image1 = Named<TImage>(*this, "Image1");
    TrackBar1 = Named<TTrackBar>(*this, "TrackBar1");
    ColorBox1 = Named<TColorBox>(*this, "ColorBox1");
    Button1 = Named<QPushButton>(*this, "Button1");
    Button2 = Named<QPushButton>(*this, "Button2");
    TrackBar2 = Named<TTrackBar>(*this, "TrackBar2");
    Button3 = Named<QPushButton>(*this, "Button3");

    Image2->SetTransparent(true);
    TrackBar1->setValue(FormLayout::StartOpacity);
    ColorBox1->SetSelected(FormLayout::StartColor);
    TrackBar2->setValue(FormLayout::StartSize);

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
}

void TForm1::ConnectEvents() {
    connect(Image1, &TImage::MouseDown, this, &TForm1::Image1MouseDown);
    connect(Image1, &TImage::MouseMove, this, &TForm1::Image1MouseMove);
    connect(Image1, &TImage::MouseUp, this, &TForm1::Image1MouseUp);
    connect(ColorBox1, &QComboBox::currentIndexChanged, this, &TForm1::ColorBox1Change);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    for (const TBrushKindRow& row : BrushKinds) {
        connect(Named<QPushButton>(*this, row.Button.Name), &QPushButton::clicked, this,
                [this, kind = row.Kind] { BrushButtonClick(kind); });
    }
    connect(TrackBar2, &TTrackBar::Change, this, &TForm1::Button2Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    // What a button did, said after it: only the canvas or the preview shows it. The start-up's
    // clear and the size slider's new brush are not announced (the slider says its value).
    for (const auto& [button, outcome] :
         {std::pair{Button1, TOutcome::Cleared}, std::pair{Button2, TOutcome::RoundBrushMade},
          std::pair{Button3, TOutcome::SprayBrushMade}})
        connect(button, &QPushButton::clicked, this,
                [this, outcome = outcome] { Announce(*this, outcome); });
}

void TForm1::AddKeys() {
    EditUndo = AddShortcut(*this, QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    EditRedo = AddShortcut(
        *this, QKeySequence::Redo,
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    EditCopy = AddShortcut(*this, QKeySequence::Copy, {QKeySequence(Qt::CTRL | Qt::Key_C)});
    connect(EditUndo, &QAction::triggered, this, &TForm1::EditUndoExecute);
    connect(EditRedo, &QAction::triggered, this, &TForm1::EditRedoExecute);
    connect(EditCopy, &QAction::triggered, this, &TForm1::EditCopyExecute);
    connect(EditCopy, &QAction::triggered, this, [this] { Announce(*this, TOutcome::Copied); });
    // The same keys by their place on layouts without Latin letters.
    new TLayoutShortcuts(*this);
}

// The controls by their tab positions, the canvas last; the focus starts on the first.
void TForm1::SetTabOrder() {
    std::vector<const TControl*> stops;
    for (const TControl& row : FormControls::Controls) {
        if (row.TabPosition != NoTabStop) stops.push_back(&row);
    }
    std::sort(stops.begin(), stops.end(),
              [](const TControl* a, const TControl* b) { return a->TabPosition < b->TabPosition; });
    for (std::size_t i = 1; i < stops.size(); ++i)
        setTabOrder(ControlOf(*this, *stops[i - 1]), ControlOf(*this, *stops[i]));
    // The canvas by Tab alone: a click that paints leaves the focus where it was.
    Image1->setFocusPolicy(Qt::TabFocus);
    // Every control shows its focus in the same frame outside it, on the window's own
    // background: the styles' own focus frames are too faint on some themes.
    for (const TControl* stop : stops) MarkFocusAround(*ControlOf(*this, *stop));
    ControlOf(*this, *stops.front())->setFocus();
}

void TForm1::FormCreate() {
    Session = std::make_unique<TPaintSession>();
    Image1->Show(Session->Canvas());
    Image2->Show(Session->Preview());
    Button1Click();
    BrushButtonClick(FormLayout::StartBrush);
}

void TForm1::ColorBox1Change() {
    Session->ChooseColor(ColorBox1->Selected());
}

void TForm1::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    Session->Press(x, y);
}

void TForm1::Image1MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y) {
    Session->Move(x, y, buttons != Qt::NoButton, TrackBar1->value());
}

void TForm1::Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    Session->Release();
}

void TForm1::Button1Click() {
    Session->Clear();
}

void TForm1::Button2Click() {
    BrushButtonClick(TBrushKind::Round);
}

void TForm1::Timer1Timer() {
    Button1Click();
    Timer1->stop();
}

void TForm1::Button3Click() {
    BrushButtonClick(TBrushKind::Spray);
}

void TForm1::BrushButtonClick(TBrushKind kind) {
    Session->MakeBrush(kind, ColorBox1->Selected(), TrackBar2->value());
}

void TForm1::EditUndoExecute() {
    Announce(*this, Session->Undo() ? TOutcome::Undone : TOutcome::NothingToUndo);
}

void TForm1::EditRedoExecute() {
    Announce(*this, Session->Redo() ? TOutcome::Redone : TOutcome::NothingToRedo);
}

void TForm1::EditCopyExecute() {
    PutImageOnClipboard(Image1->Picture());
}
