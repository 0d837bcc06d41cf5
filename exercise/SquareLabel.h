#pragma once
// A square label that reports mouse clicks: the table squares, the grids of
// levels 1 to 6 and any other clickable box of a level page. A disabled
// square gets no clicks.

#include <QLabel>
#include <QList>
#include <QRect>

namespace quillaro {

class SquareLabel : public QLabel
{
    Q_OBJECT
public:
    explicit SquareLabel(QWidget *parent = nullptr);

    // The colour the square is painted (its background).
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor m_color;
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

// Hides every square, empties its caption, paints it `color` and disables
// it; then shows squares 0 .. count - 1 laid out `perRow` a row.
void layOutGrid(const QList<SquareLabel *> &squares, int count, int perRow, const QColor &color,
                int left = 480, int top = 2280, int pitch = 600, int size = 615);

} // namespace quillaro
