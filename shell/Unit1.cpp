// SPDX-License-Identifier: MIT
#include "shell/Unit1.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "painting/FormLayout.h"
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

// Labels grow with their caption, so it shows whole in whatever font the desktop substitutes.
QLabel* MakeLabel(const QString& caption, QRect geometry, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    QPalette text;
    text.setColor(QPalette::WindowText, QColor(LabelText));
    label->setPalette(text);
    label->setGeometry(QRect(geometry.topLeft(), geometry.size().expandedTo(label->sizeHint())));
    return label;
}

// What screen readers say about each control. Buttons speak their captions and each slider the
// caption of the label beside it; the rest are named here. The canvas's description names the
// keys, and Tab reaches it after the other controls, so that a screen reader announces them.
void DescribeControls(TForm1& form) {
    form.Label2->setBuddy(form.TrackBar1);
    form.Label1->setBuddy(form.TrackBar2);
    const struct {
        QWidget* control;
        QString name;  // empty: the caption or the label's caption
        QString description;
    } descriptions[] = {
        {&form, QStringLiteral("Краска"), QString()},
        {form.Image1, QStringLiteral("Холст"),
         QStringLiteral("Рисуйте, ведя указатель с нажатой кнопкой мыши. Ctrl+Z — отменить, "
                        "Ctrl+Shift+Z или Ctrl+Y — вернуть, Ctrl+C — копировать рисунок")},
        {form.Image2, QStringLiteral("Образец кисти"),
         QStringLiteral("Форма и цвет кисти, которой рисуете")},
        {form.TrackBar1, QString(),
         QStringLiteral("Насколько плотно ложится цвет: от 0 — совсем не ложится, до 10 — "
                        "закрывает холст полностью")},
        {form.TrackBar2, QString(),
         QStringLiteral("Размер круглой кисти от 0 до 10; кисть создаётся заново при каждом "
                        "изменении")},
        {form.ColorBox1, QStringLiteral("Цвет"), QStringLiteral("Цвет, которым рисует кисть")},
        {form.Button1, QString(), QStringLiteral("Закрашивает весь холст белым")},
        {form.Button2, QString(),
         QStringLiteral("Создаёт круглую кисть выбранного цвета и размера")},
        {form.Button3, QString(),
         QStringLiteral("Создаёт кисть из случайно разбросанных точек выбранного цвета")},
    };
    for (const auto& [control, name, description] : descriptions) {
        if (!name.isEmpty()) control->setAccessibleName(name);
        control->setAccessibleDescription(description);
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

void TForm1::CreateControls() {
    Image2 = new TImage(this);
    Image2->setGeometry(Geometry(FormLayout::Image2));
    Image2->SetTransparent(true);

    Label1 = MakeLabel(QStringLiteral("Размер точки"), Geometry(FormLayout::Label1), this);
    Label2 = MakeLabel(QStringLiteral("Прозрачность"), Geometry(FormLayout::Label2), this);

    Image1 = new TImage(this);
    Image1->setGeometry(Geometry(FormLayout::Image1));

    TrackBar1 = new TTrackBar(this);
    TrackBar1->setGeometry(Geometry(FormLayout::TrackBar1));
    TrackBar1->setValue(FormLayout::StartOpacity);

    ColorBox1 = new TColorBox(this);
    ColorBox1->setGeometry(Geometry(FormLayout::ColorBox1));
    ColorBox1->SetSelected(FormLayout::StartColor);

    Button1 = new QPushButton(QStringLiteral("Очистить"), this);
    Button1->setGeometry(Geometry(FormLayout::Button1));

    Button2 = new QPushButton(QStringLiteral("Создать точку"), this);
    Button2->setGeometry(Geometry(FormLayout::Button2));

    TrackBar2 = new TTrackBar(this);
    TrackBar2->setGeometry(Geometry(FormLayout::TrackBar2));
    TrackBar2->setValue(FormLayout::StartSize);

    Button3 = new QPushButton(QStringLiteral("Создать метель"), this);
    Button3->setGeometry(Geometry(FormLayout::Button3));
    for (QPushButton* button : {Button1, Button2, Button3}) {
        button->setAutoDefault(false);
        PressOnEnter(*button);
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
}

void TForm1::ConnectEvents() {
    connect(Image1, &TImage::MouseDown, this, &TForm1::Image1MouseDown);
    connect(Image1, &TImage::MouseMove, this, &TForm1::Image1MouseMove);
    connect(Image1, &TImage::MouseUp, this, &TForm1::Image1MouseUp);
    connect(ColorBox1, &QComboBox::currentIndexChanged, this, &TForm1::ColorBox1Change);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(TrackBar2, &TTrackBar::Change, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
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
    // The same keys by their place on layouts without Latin letters.
    new TLayoutShortcuts(*this);
}

// The layout's tab order, then the canvas; the focus starts on the opacity slider.
void TForm1::SetTabOrder() {
    setTabOrder(TrackBar1, ColorBox1);
    setTabOrder(ColorBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, TrackBar2);
    setTabOrder(TrackBar2, Button3);
    // The canvas last, by Tab alone: a click that paints leaves the focus where it was.
    Image1->setFocusPolicy(Qt::TabFocus);
    MarkFocusAround(*Image1);
    setTabOrder(Button3, Image1);
    TrackBar1->setFocus();
}

void TForm1::FormCreate() {
    Session = std::make_unique<TPaintSession>();
    Image1->Show(Session->Canvas());
    Image2->Show(Session->Preview());
    Button1Click();
    Button2Click();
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
    Session->MakeRoundBrush(ColorBox1->Selected(), TrackBar2->value());
}

void TForm1::Timer1Timer() {
    Button1Click();
    Timer1->stop();
}

void TForm1::Button3Click() {
    Session->MakeSprayBrush(ColorBox1->Selected());
}

void TForm1::EditUndoExecute() {
    Session->Undo();
}

void TForm1::EditRedoExecute() {
    Session->Redo();
}

void TForm1::EditCopyExecute() {
    PutImageOnClipboard(Image1->Picture());
}
