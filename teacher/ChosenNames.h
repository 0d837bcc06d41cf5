#pragma once
// What a teacher operation of a class's year acts on: the class and the
// pupil shown on the first start page.

#include <QString>

class QWidget;

namespace quillaro {

// True when a class is shown and its name can name files; otherwise the
// teacher is told why (an error box over `page`).
bool classChosen(QWidget *page, const QString &className);
// The same for the class and the pupil together.
bool pupilChosen(QWidget *page, const QString &className, const QString &pupil);

} // namespace quillaro
