/*
 * Builds three small top-level windows: a celebration window that reveals six nested frames and
 * then the word "Bravo !" on a 200 ms timer, a green end window, and an About box that keeps the
 * first start page disabled until OK. Each one is made on demand through Shell::showWindow under
 * its object name, so a repeated show call raises the open window instead of making a second one,
 * and each deletes itself when closed. The close functions find a window by that same name. A
 * sound clip plays only when the first page's Sons item is checked.
 */
#include "app/SmallWindows.h"

#include "core/Features.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/Ui.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>
#include <QTimer>

namespace quillaro {

namespace {
// Sizes are in layout units, turned into pixels by ui::px. The fixed window is then centred on the
// primary screen's available area; with no primary screen it keeps its default position.
void centre(QWidget *w, int width, int height)
{
    w->setFixedSize(ui::px(width), ui::px(height));
    if (QScreen *screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
}

// No border, no control box, not in the task bar, cannot be moved.
constexpr Qt::WindowFlags kBareWindow = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

struct FrameSpec
{
    int offset;
    QColor color;
};
} // namespace

BravoWindow::BravoWindow() : QWidget(nullptr, kBareWindow)
{
    setObjectName(QStringLiteral("frmBravo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bravo !"));
    ui::setBackground(this, Qt::white);
    centre(this, 7545, 4065);

    // Each frame 240 units inside the previous one and one unit thinner.
    const QColor colors[6] = {palette().color(QPalette::WindowText), QColor(0xFF, 0, 0), QColor(0, 0xC0, 0),
                              QColor(0, 0, 0xFF), QColor(0xFF, 0, 0xFF), QColor(0, 0, 0)};
    // For i = 5 the inset is 1200, so the frame is 7455 - 2400 = 5055 by 3975 - 2400 = 1575 units
    // and 8 - 5 = 3 thick; i = 0 is the outer 7455 by 3975 frame, 8 thick.
    for (int i = 0; i < 6; ++i) {
        const int inset = 240 * i;
        m_frames.append(ui::frame(this, ui::arrayName(QStringLiteral("Ligne"), i), inset, inset,
                                  7455 - 2 * inset, 3975 - 2 * inset, colors[i], 8 - i));
    }
    // The word stands on the window's white without a background of its
    // own: its box reaches over the innermost frame, which stays whole.
    m_word = ui::label(this, QStringLiteral("Label1"), QStringLiteral("Bravo !"), 1440, 1200, 4575, 1605,
                       ui::font(QStringLiteral("Times New Roman"), 72),
                       {QColor(0xFF, 0, 0), QColor(), false, Qt::AlignCenter, false});

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, &BravoWindow::tick);

    // Load
    m_ticks = 0;
    // The timer starts before the word and frames are hidden, but its first timeout can only
    // arrive through the event loop, so everything is hidden before the first tick.
    m_timer->start();
    m_word->hide();
    if (Shell::soundOn())
        Sound::play(Clip::Bravo);
    for (QWidget *f : std::as_const(m_frames))
        f->hide();
}

// Ticks 1 to 6 show m_frames[0] to m_frames[5], the outer frame first; tick 7 shows the word and
// stops the timer, so the whole sequence lasts 7 × 200 = 1400 ms.
void BravoWindow::tick()
{
    ++m_ticks;
    if (m_ticks < 7) {
        m_frames[m_ticks - 1]->show();
    } else if (m_ticks == 7) {
        m_word->show();
        m_timer->stop(); // nothing more to do
    }
}

// Same bare, centred, self-deleting window as the celebration, with a red "Fin" label on white;
// the Fin clip plays only when sounds are on.
FinWindow::FinWindow() : QWidget(nullptr, kBareWindow)
{
    setObjectName(QStringLiteral("frmFin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Fin"));
    ui::setBackground(this, QColor(0, 0xC0, 0));
    centre(this, 1830, 1215);
    ui::label(this, QStringLiteral("lblFin"), QStringLiteral("Fin"), 68, 60, 1695, 1095,
              ui::font(QStringLiteral("Times New Roman"), 48),
              {QColor(0xFF, 0, 0), Qt::white, false, Qt::AlignCenter, false});
    if (Shell::soundOn())
        Sound::play(Clip::Fin);
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the usual close buttons,
// so OK or a key handled below is the way out.
AboutBox::AboutBox()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmApropos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("A propos "));
    ui::setBackground(this, Qt::white);
    setFont(ui::font(QStringLiteral("Times New Roman"), 14.25));
    centre(this, 8565, 6465);

    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    ui::label(this, QStringLiteral("Label1"), QStringLiteral("QUILLARO"), 240, 360, 8085, 960,
              ui::font(QStringLiteral("Times New Roman"), 36), {QColor(0xFF, 0, 0), QColor(), false, centred, false});
    ui::label(this, QStringLiteral("Label5"), QStringLiteral("Logiciel d'apprentissage progressif de la multiplication"),
              240, 1800, 8085, 900, ui::font(QStringLiteral("Times New Roman"), 14.25),
              {QColor(0, 0, 0xC0), QColor(), false, centred, true});
    ui::label(this, QStringLiteral("Label6"), QStringLiteral("14 niveaux de difficulté croissante"), 240, 3000,
              8085, 600, ui::font(QStringLiteral("Times New Roman"), 14.25),
              {QColor(0x80, 0, 0x80), QColor(), false, centred, true});
    QPushButton *ok = ui::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), 3675, 5520, 1215, 495,
                                 ui::font(QStringLiteral("Times New Roman"), 14.25));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    // The box is still a blocker when OK is clicked, so setFirstPageEnabled(true) returns early;
    // the page comes back when close() hides the box and the window watcher releases it.
    connect(ok, &QPushButton::clicked, this, [this] {
        Shell::setFirstPageEnabled(true);
        close();
    });
    // Kept so keyPressEvent can click the same button.
    m_ok = ok;
    // Load: the first start page takes no input until OK.
    Shell::blockFirstPageWhile(this);
}

// Esc, Return and Enter click OK, so they take the mouse's path, including the release of the
// first page; any other key goes to QWidget.
void AboutBox::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc both press OK.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_ok->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Finds the open box by name or makes one, then shows and raises it.
void showAboutBox()
{
    Shell::showWindow(QStringLiteral("frmApropos"), [] { return new AboutBox; });
}

void showBravo()
{
    Shell::showWindow(QStringLiteral("frmBravo"), [] { return new BravoWindow; });
}

// Closing deletes the window; the hide marks it closed, so findWindow no longer returns it while
// its deletion is pending.
void closeBravo()
{
    if (QWidget *w = Shell::findWindow(QStringLiteral("frmBravo")))
        w->close();
}

void showFin()
{
    Shell::showWindow(QStringLiteral("frmFin"), [] { return new FinWindow; });
}

void closeFin()
{
    if (QWidget *w = Shell::findWindow(QStringLiteral("frmFin")))
        w->close();
}

} // namespace quillaro
