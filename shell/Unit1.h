// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <memory>

#include "painting/PaintSession.h"

class QAction;
class QLabel;
class QPushButton;
class QTimer;
class TColorBox;
class TImage;
class TTrackBar;

// The program's one window: the canvas, the brush preview and the controls that choose the
// brush, its colour and opacity. Each handler reads its controls and makes one call of the paint
// session, which the canvas and the preview show.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Controls, in declaration order; all owned by the window.
    TTrackBar* TrackBar1;  // opacity in tenths, read at every move of a stroke
    TColorBox* ColorBox1;
    QPushButton* Button1;  // clear
    QPushButton* Button2;  // make the round brush
    TImage* Image2;        // brush preview, scanned into the brush
    QTimer* Timer1;        // clears the canvas once, half a second after start-up
    TTrackBar* TrackBar2;  // size of the round brush
    QPushButton* Button3;  // make the spray brush
    QLabel* Label1;
    QLabel* Label2;
    TImage* Image1;  // the canvas

    // What the window paints, for the whole run: the canvas and the preview are its rasters.
    std::unique_ptr<TPaintSession> Session;

    // Keys that work whichever control has the focus.
    QAction* EditUndo;  // Ctrl+Z
    QAction* EditRedo;  // Ctrl+Shift+Z, Ctrl+Y
    QAction* EditCopy;  // Ctrl+C: the whole canvas onto the clipboard

    void FormCreate();
    void ColorBox1Change();
    void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Image1MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Button1Click();
    void Button2Click();
    void Timer1Timer();
    void Button3Click();
    // A click on the button of a brush kind (BrushKinds): Button2Click and Button3Click are
    // those of the round brush and the spray.
    void BrushButtonClick(TBrushKind kind);
    void EditUndoExecute();
    void EditRedoExecute();
    void EditCopyExecute();

private:
    void BuildControls();
    void SetLook();
    void CreateControls();
    void ConnectEvents();
    void AddKeys();
    void SetTabOrder();
};
