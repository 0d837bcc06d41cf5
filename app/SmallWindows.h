#pragma once
// The celebration "frmBravo", the end window "frmFin" and the About box
// "frmApropos".

#include <QWidget>

class QLabel;
class QTimer;

namespace quillaro {

class BravoWindow : public QWidget
{
    Q_OBJECT
public:
    BravoWindow();
    int ticks() const { return m_ticks; }

private:
    void tick();
    QTimer *m_timer;
    QList<QWidget *> m_frames;
    QLabel *m_word;
    int m_ticks = 0;
};

class FinWindow : public QWidget
{
    Q_OBJECT
public:
    FinWindow();
};

class AboutBox : public QWidget
{
    Q_OBJECT
public:
    AboutBox();
};

// Shown by the end timers of the level pages: the first show opens the
// window (its load runs), a later one brings it to the front.
void showBravo();
void closeBravo();
void showFin();
void closeFin();

} // namespace quillaro
