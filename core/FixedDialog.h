#pragma once
// The dialogs and viewers of the program: a window with a title bar but no
// close box, left only through its own buttons. Enter presses the default
// button; Esc presses the button given to setEscapeButton().

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "core/Shell.h"
#include "core/Ui.h"

namespace quillaro {

class FixedDialog : public QDialog
{
public:
    FixedDialog() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setAttribute(Qt::WA_DeleteOnClose);
    }

    // Fixed size in layout units, centred on the screen.
    void setFixedSizeCentred(int width, int height)
    {
        setFixedSize(ui::px(width), ui::px(height));
        if (QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }

    void setEscapeButton(QPushButton *button) { m_escape = button; }

protected:
    // Shown as a dialog of the first start page, so that it has no task
    // bar entry of its own (the page is not its parent widget: disabling
    // the page must not disable the dialog).
    void showEvent(QShowEvent *event) override
    {
        QWidget *first = Shell::findWindow(QStringLiteral("frmDébut"));
        if (first && first != this && windowHandle() && first->windowHandle())
            windowHandle()->setTransientParent(first->windowHandle());
        QDialog::showEvent(event);
    }

    void reject() override
    {
        if (m_escape)
            m_escape->click();
    }

    // The window manager's close request is refused (there is no close
    // box); a close from the program goes through without side effects.
    void closeEvent(QCloseEvent *event) override
    {
        if (event->spontaneous()) {
            event->ignore();
            return;
        }
        QWidget::closeEvent(event);
    }

private:
    QPushButton *m_escape = nullptr;
};

} // namespace quillaro
