// SPDX-License-Identifier: MIT
#include "shell/Unit1.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "brushes/RoundBrush.h"
#include "brushes/SprayBrush.h"
#include "canvas/TImage.h"
#include "shell/Accessibility.h"
#include "shell/ClipboardImage.h"
#include "shell/FormLayout.h"
#include "shell/ProgramIcon.h"
#include "shell/TColorBox.h"
#include "shell/TTrackBar.h"
#include "shell/WindowPlacement.h"

namespace {

constexpr QPoint WindowPosition{FormLayout::WindowLeft, FormLayout::WindowTop};
constexpr QSize WindowOuterSize{FormLayout::WindowOuterWidth, FormLayout::WindowOuterHeight};
constexpr QRgb WindowBackground = 0xEAEAEA;

// Labels grow with their caption, so it shows whole in whatever font the desktop substitutes.
QRect Geometry(FormLayout::TBox box) {
    return QRect(box.Left, box.Top, box.Width, box.Height);
}

QLabel* MakeLabel(const QString& caption, QRect geometry, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(QRect(geometry.topLeft(), geometry.size().expandedTo(label->sizeHint())));
    return label;
}

// What screen readers say about each control. Buttons speak their captions, each slider the
// caption of the label beside it and the colour list its chosen entry; the rest are named here.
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
        {form.ColorBox1, QString(), QStringLiteral("Цвет, которым рисует кисть")},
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

void TForm1::BuildControls() {
    InstallAccessibility();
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

    Image2 = new TImage(this);
    Image2->setGeometry(Geometry(FormLayout::Image2));
    Image2->SetTransparent(true);

    Label1 = MakeLabel(QStringLiteral("Размер точки"), Geometry(FormLayout::Label1), this);
    Label2 = MakeLabel(QStringLiteral("Прозрачность"), Geometry(FormLayout::Label2), this);

    Image1 = new TImage(this);
    Image1->setGeometry(Geometry(FormLayout::Image1));
    connect(Image1, &TImage::MouseDown, this, &TForm1::Image1MouseDown);
    connect(Image1, &TImage::MouseMove, this, &TForm1::Image1MouseMove);
    connect(Image1, &TImage::MouseUp, this, &TForm1::Image1MouseUp);

    TrackBar1 = new TTrackBar(this);
    TrackBar1->setGeometry(Geometry(FormLayout::TrackBar1));
    TrackBar1->setValue(3);

    ColorBox1 = new TColorBox(this);
    ColorBox1->setGeometry(Geometry(FormLayout::ColorBox1));
    ColorBox1->SetSelected(clBlue);
    connect(ColorBox1, &QComboBox::currentIndexChanged, this, &TForm1::ColorBox1Change);

    Button1 = new QPushButton(QStringLiteral("Очистить"), this);
    Button1->setGeometry(Geometry(FormLayout::Button1));
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    Button2 = new QPushButton(QStringLiteral("Создать точку"), this);
    Button2->setGeometry(Geometry(FormLayout::Button2));
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    TrackBar2 = new TTrackBar(this);
    TrackBar2->setGeometry(Geometry(FormLayout::TrackBar2));
    TrackBar2->setValue(5);
    connect(TrackBar2, &TTrackBar::Change, this, &TForm1::Button2Click);

    Button3 = new QPushButton(QStringLiteral("Создать метель"), this);
    Button3->setGeometry(Geometry(FormLayout::Button3));
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    EditUndo = AddShortcut(*this, QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    EditRedo = AddShortcut(
        *this, QKeySequence::Redo,
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    EditCopy = AddShortcut(*this, QKeySequence::Copy, {QKeySequence(Qt::CTRL | Qt::Key_C)});
    connect(EditUndo, &QAction::triggered, this, &TForm1::EditUndoExecute);
    connect(EditRedo, &QAction::triggered, this, &TForm1::EditRedoExecute);
    connect(EditCopy, &QAction::triggered, this, &TForm1::EditCopyExecute);

    for (QPushButton* button : {Button1, Button2, Button3}) button->setAutoDefault(false);
    setTabOrder(TrackBar1, ColorBox1);
    setTabOrder(ColorBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, TrackBar2);
    setTabOrder(TrackBar2, Button3);
    TrackBar1->setFocus();
    DescribeControls(*this);
}

void TForm1::FormCreate() {
    History = std::make_unique<TRasterHistory>(Image1->Canvas());
    Button1Click();
    Button2Click();
}

void TForm1::ColorBox1Change() {
    PaintColor = ColorBox1->Selected();
}

void TForm1::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    // A press starts a stroke afresh, also in the middle of one.
    History->EndStep();
    Stroke.Drawing = true;
    Stroke.LastX = x;
    Stroke.LastY = y;
}

void TForm1::Image1MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y) {
    // Only a move with a button held paints: every release ends the stroke.
    if (!Stroke.Drawing || buttons == Qt::NoButton) return;
    DrawStroke(Image1->Canvas(), BrushMask, PaintColor, TrackBar1->value(), Stroke.LastX,
               Stroke.LastY, x, y);
    Stroke.LastX = x;
    Stroke.LastY = y;
}

void TForm1::Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    Stroke.Drawing = false;
    History->EndStep();
}

void TForm1::Button1Click() {
    TRaster& canvas = Image1->Canvas();
    // A clear is a step of its own, also in the middle of a stroke.
    History->EndStep();
    canvas.SetPenColor(clWhite);
    canvas.SetBrushColor(clWhite);
    const TRect whole = canvas.GetClipBox();
    canvas.Rectangle(whole.Left, whole.Top, whole.Right, whole.Bottom);
    History->EndStep();
}

void TForm1::Button2Click() {
    PaintColor = ColorBox1->Selected();
    SetBrush(MakeRoundBrush(Image2->Canvas(), PaintColor, TrackBar2->value()));
}

void TForm1::SetBrush(TBrushPoints points) {
    BrushPoints = std::move(points);
    BrushMask = TStampMask(BrushPoints);
}

void TForm1::Timer1Timer() {
    Button1Click();
    Timer1->stop();
}

void TForm1::Button3Click() {
    PaintColor = ColorBox1->Selected();
    SetBrush(MakeSprayBrush(Image2->Canvas(), PaintColor, Random));
}

void TForm1::EditUndoExecute() {
    // In the middle of a drag the stroke ends here, as a release would end it.
    if (Stroke.Drawing) Image1MouseUp(Qt::NoButton, {}, Stroke.LastX, Stroke.LastY);
    History->Undo();
}

void TForm1::EditRedoExecute() {
    if (Stroke.Drawing) Image1MouseUp(Qt::NoButton, {}, Stroke.LastX, Stroke.LastY);
    History->Redo();
}

void TForm1::EditCopyExecute() {
    PutImageOnClipboard(Image1->Picture());
}
