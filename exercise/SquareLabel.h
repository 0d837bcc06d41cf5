#pragma once
// A square label that reports clicks: the table squares, the grids of
// levels 1 to 6 and any other clickable box of a level page. A disabled
// square gets no clicks.
//
// A square the pupil toggles (makeToggle) also works from the keyboard: it
// takes the focus with Tab, shows a clear mark while it has it, and Space
// or Enter clicks it exactly as the mouse does. To a screen reader it is a
// check box with a spoken name ("Table de 7, choisie"), checked while it is
// not painted its "off" colour.

#include "core/CachedLabel.h"

#include <QList>
#include <QRect>

namespace quillaro {

class SquareLabel : public CachedLabel
{
    Q_OBJECT
public:
    explicit SquareLabel(QWidget *parent = nullptr);

    // The colour the square is painted (its fill).
    QColor color() const { return fill(); }
    void setColor(const QColor &color);

    // Makes the square one the pupil toggles: `offColor` is its unchosen
    // colour, `name` what it stands for ("Table de 7"), `checkedWords` what
    // is said of it when it is chosen ("choisie").
    void makeToggle(const QColor &offColor, const QString &name, const QString &checkedWords);
    // Back to a plain square of a grid: no focus, not a check box.
    void makePlain();
    bool isToggle() const { return m_toggle; }
    bool isChecked() const { return m_toggle && fill() != m_offColor; }
    // The name a screen reader speaks: "Table de 7, choisie".
    QString spokenName() const;

    // Registers the screen-reader view of the squares (once, at start).
    static void installAccessibility();

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_toggle = false;
    QColor m_offColor;
    QString m_name;
    QString m_checkedWords;
};

// Makes the control array name(0) .. name(count - 1) of bordered, centred
// squares of that colour and font (Times New Roman 24 by default), all
// hidden, laid out 10 to a row from (480, 2280) at a pitch of 600.
QList<SquareLabel *> makeSquareArray(QWidget *parent, const QString &name, int count,
                                     const QColor &color, int size = 615);

// Where square i of a grid of `perRow` squares a row stands, in layout
// units: left + pitch * (i mod perRow), top + pitch * (i \ perRow).
QRect gridSquareRect(int i, int perRow, int left = 480, int top = 2280, int pitch = 600,
                     int size = 615);

// "Quadrillage de 7 lignes et 8 colonnes" (singular for one).
QString gridWords(int rows, int columns);

// Tells a screen reader the size of the grid made of squares 0 .. count - 1
// laid out `perRow` a row: the first square is named after the whole grid
// ("Quadrillage de 3 lignes et 7 colonnes"), the others "Case 2", "Case 3"...
void nameGrid(const QList<SquareLabel *> &squares, int count, int perRow);

// Hides every square, empties its caption, paints it `color` and disables
// it; then shows squares 0 .. count - 1 laid out `perRow` a row. The first
// square tells a screen reader the size of the grid.
void layOutGrid(const QList<SquareLabel *> &squares, int count, int perRow, const QColor &color,
                int left = 480, int top = 2280, int pitch = 600, int size = 615);

} // namespace quillaro
