#pragma once
// The celebration "frmBravo", the end window "frmFin" and the About box
// "frmApropos".

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace quillaro {

class BravoWindow : public QWidget
{
    Q_OBJECT
public:
    BravoWindow();
    int ticks() const { return m_ticks; }
    // One tick of Timer1: the next frame, from the outside in, then the word.
    void tick();

private:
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

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_ok = nullptr;
};

} // namespace quillaro
