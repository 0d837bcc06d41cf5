#pragma once
// Showing the program's windows in the benchmark's own process: waiting
// for their first paint, answering their boxes, and the plain window the
// pages are measured against.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace bench {

// Starts watching paints; the first start page then opens as at program
// start (once) and has painted when this returns.
void showFirstStartPage();

// Forgets which windows have painted.
void forgetPaints();
// Lets events run until the window has painted since the last
// forgetPaints() (false after 10 s).
bool waitPainted(QWidget *window);

void closeWindow(QWidget *window);

// Answers every modal box shown while action runs: OK to message boxes,
// `typed` to input boxes.
void answeringBoxes(const std::function<void()> &action, const QString &typed = {});

// Shows a plain window holding that many plain labels; answers the time to
// its first paint.
double plainWindowWithLabels(int labels);

// Times a window of the first page's menu item from the trigger to its
// first paint and closes it through its "&Fermer"; nothing when the item
// or the window does not exist.
std::optional<double> openFromMenu(const QString &itemName, const QString &windowName);

} // namespace bench
