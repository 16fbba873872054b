// SPDX-License-Identifier: MIT
#pragma once

#include <QSlider>

// A horizontal slider over 0..10 with a tick at every value: arrow keys step 1, page keys and
// a click in the channel step 2.
//
// Change() is raised for every change of position and also when the user finishes working
// the slider (mouse released after a click or drag, a navigation key released), whether or
// not the position changed.
class TTrackBar : public QSlider {
    Q_OBJECT

public:
    explicit TTrackBar(QWidget* parent = nullptr);

signals:
    void Change();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool pressed_ = false;
};
