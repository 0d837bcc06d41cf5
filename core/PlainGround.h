#pragma once
// What shows under a control where it paints nothing, when that is one
// plain colour: what lets a control keep a copy of its own look (a label,
// a progress bar) drawn on that colour, the same pixels as drawing it in
// place.

#include <QColor>

#include <optional>

class QWidget;

namespace quillaro::ui {

// Marks a widget filled with one colour that paints nothing else (the
// windows and pages given a background by ui::setBackground).
void markPlainGround(QWidget *w);

// The one colour under `w`: its own fill, or, when it is transparent, the
// colour of a parent so marked that no other control below `w` covers
// there. Nothing when that is not known.
std::optional<QColor> plainGround(const QWidget *w);

} // namespace quillaro::ui
