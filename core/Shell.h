#pragma once
// The state the windows share, held by the first start page: the current
// class and pupil, the sound switch, and the menu items that other windows
// enable or disable. The windows of the top floor reach the start pages
// themselves through app/StartPages.h. Every window exists at most once; these functions find
// it among the application's top-level widgets, creating it when needed.

#include <QString>
#include <functional>

class QAction;
class QLabel;
class QPushButton;
class QWidget;

namespace quillaro {
namespace Shell {

QString className();   // caption of the first page's lblClasse
QString pupilName();   // caption of the first page's lblNomElève
bool soundOn();        // check mark of the first page's mnuSons

// The full-screen mode: the check mark of both start pages' mnuPleinEcran,
// remembered for the next start. Turning it on or off shows every open
// start page, level page and drill full screen or at its normal size.
bool fullScreen();
void setFullScreen(bool on);

// mnuLectRésultElève of both start pages (the second page is created if needed).
void setReadPupilResultsEnabled(bool enabled);

// The start pages show again, beside their level buttons, the work the
// pupil shown has to do: called after the class or pupil shown, the
// class's work or the pupil's results changed.
void refreshWorkMarks();

// Disables the whole first start page until `window` is destroyed or
// hidden. Every dialog and viewer that must block the first page calls it
// right after it is created. With several such windows open, the page is
// enabled again only when the last of them goes.
void blockFirstPageWhile(QWidget *window);
// Enabling has no effect while a blocking window is still open (the one
// that asks included): closing the last of them enables the page.
void setFirstPageEnabled(bool enabled);

// The top-level widget of that object name, or nullptr.
QWidget *findWindow(const QString &objectName);
// Shows the window of that name, made by `create` when it is not open
// (its load runs then); an open one is only brought to the front.
QWidget *showWindow(const QString &objectName, const std::function<QWidget *()> &create);
// Shows the window in front: show(), raise(), activateWindow().
void bringToFront(QWidget *window);

} // namespace Shell
} // namespace quillaro
