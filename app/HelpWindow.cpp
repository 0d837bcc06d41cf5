// The help window "frmAide": the French guide of the program, an HTML page
// of the program's resources shown in a browser with a table of contents.

#include "core/Features.h"
#include "core/Shell.h"
#include "core/Ui.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace quillaro {

namespace {
// The guide is read from the program's resources. Sommaire reloads it and scrolls to its
// "sommaire" anchor.
const QUrl kHelpPage(QStringLiteral("qrc:/aide/aide.html"));

class HelpWindow : public QWidget
{
public:
    HelpWindow()
    {
        setObjectName(QStringLiteral("frmAide"));
        setWindowTitle(QStringLiteral("Aide de Quillaro"));
        setFont(ui::font(QStringLiteral("Times New Roman"), 12));

        auto *browser = new QTextBrowser(this);
        browser->setObjectName(QStringLiteral("txtAide"));
        // Links are followed inside the browser, and none is handed to an outside application.
        browser->setOpenLinks(true);
        browser->setOpenExternalLinks(false);
        browser->setSource(kHelpPage);

        auto *contents = new QPushButton(QStringLiteral("&Sommaire"), this);
        contents->setObjectName(QStringLiteral("cmdSommaire"));
        contents->setToolTip(QStringLiteral("Revenir au sommaire de l'aide."));
        connect(contents, &QPushButton::clicked, browser, [browser] {
            browser->setSource(kHelpPage);
            browser->scrollToAnchor(QStringLiteral("sommaire"));
        });
        auto *back = new QPushButton(QStringLiteral("&Précédent"), this);
        back->setObjectName(QStringLiteral("cmdPrécédent"));
        // Starts disabled because there is no history yet; backwardAvailable then keeps it in step
        // with the browser.
        back->setEnabled(false);
        connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
        connect(browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        auto *close = new QPushButton(QStringLiteral("&Fermer"), this);
        close->setObjectName(QStringLiteral("cmdFermer"));
        connect(close, &QPushButton::clicked, this, &QWidget::close);

        auto *buttons = new QHBoxLayout;
        buttons->addWidget(contents);
        buttons->addWidget(back);
        buttons->addStretch();
        buttons->addWidget(close);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(browser);
        layout->addLayout(buttons);

        // About two thirds of a school screen, never more than it holds.
        QSize size(ui::px(11850), ui::px(10200));
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // Example: on a 1280×800 available area, the window is at most 1152×720. The resize
            // must come before the move, because rect() then gives the new size used to centre it.
            size = size.boundedTo(area.size() * 9 / 10);
            resize(size);
            move(area.center() - rect().center());
        } else {
            // Without a screen, the window keeps its wanted size and is left where the system
            // places it.
            resize(size);
        }
        browser->setFocus();
    }

protected:
    // Esc closes the help, as in every window of the program.
    void keyPressEvent(QKeyEvent *event) override
    {
        // Only a bare Esc closes the window. Esc with a modifier, and every other key, goes to
        // QWidget as usual.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};
} // namespace

void showHelp()
{
    // The factory builds a new HelpWindow when Shell::showWindow calls it for "frmAide".
    Shell::showWindow(QStringLiteral("frmAide"), [] { return new HelpWindow; });
}

} // namespace quillaro
