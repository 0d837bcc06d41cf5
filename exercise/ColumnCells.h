#pragma once
// The widgets of a column sheet: one text box per cell and the label that
// replaces it when the answer is frozen, laid out from the level's
// ColumnLayout. The page copies what the pupil typed into the sheet
// before the engine works on it (pull), and shows the sheet afterwards
// (push).

#include "exercise/ColumnCalc.h"

#include <QList>

class QLabel;
class QLineEdit;
class QWidget;

namespace quillaro {

class CachedLabel;

// Draws the label's border in black, whatever the colour of its text.
void blackBorder(CachedLabel *label);

class ColumnCells
{
public:
    // Makes the widgets, hidden, as children of `page`.
    ColumnCells(QWidget *page, const ColumnLayout &layout);

    QLineEdit *edit(const QString &name) const;
    QLabel *label(const QString &name) const;
    int count() const { return int(m_edits.size()); }
    QLineEdit *edit(int i) const { return m_edits[i]; }

    // What the pupil typed, into the sheet.
    void pull(ColumnSheet &sheet) const;
    // The sheet's texts and visibility, onto the widgets.
    void push(const ColumnSheet &sheet);
    // Every cell and label hidden (page load).
    void hideAll();
    // Focus into a cell.
    void focus(const QString &name);

private:
    ColumnLayout m_layout;
    QList<QLineEdit *> m_edits;
    QList<QLabel *> m_labels; // nullptr where a cell has no label
};

} // namespace quillaro
