#pragma once
// What a screen reader is told beyond what the widgets themselves expose:
// the results the pupil sees appear (announce()), the windows that are
// plain widgets are windows, and the menu items with a check mark say so
// whether they are checked or not.
//
// Announcements go through an element with the notification role, hidden
// and shown again with the new text: with the accessibility bridge of Qt
// 6.4 (AT-SPI), an element of that role that becomes showing is what Orca
// reads aloud, whichever control has the keyboard focus.

#include <QAccessible>
#include <QString>

class QAction;
class QWidget;

namespace quillaro::spoken {

// The object name of the element that speaks in a window.
inline constexpr const char *announcerName = "annonce";

// Has a screen reader say `text` now, from `window` (the element is made
// in it on the first announcement; it is one pixel, draws nothing and
// takes neither the focus nor the mouse).
void announce(QWidget *window, const QString &text);
// The last text announced in that window (empty when none).
QString lastAnnouncement(const QWidget *window);

// Exposes a plain widget with this role (a top-level page as a window).
// Call it in the constructor, before the window title is set.
void setRole(QWidget *widget, QAccessible::Role role);

// Exposes the checkable items of a menu as check boxes, checked or not (a
// plain menu item is only said to be checked when it is).
void exposeCheckableItems(QAction *action);

// "47x8" (a product as the mistakes record writes it) as said aloud:
// "47 fois 8".
QString productWords(const QString &productText);

} // namespace quillaro::spoken
