#include "exercise/SquareLabel.h"

#include "core/Ui.h"

#include <QMouseEvent>

namespace quillaro {

SquareLabel::SquareLabel(QWidget *parent)
    : QLabel(parent)
{
}

void SquareLabel::setColor(const QColor &color)
{
    m_color = color;
    ui::setColors(this, Qt::black, color);
}

void SquareLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QLabel::mousePressEvent(event);
}

QRect gridSquareRect(int i, int perRow, int left, int top, int pitch, int size)
{
    if (perRow < 1)
        perRow = 1;
    return ui::rect(left + pitch * (i % perRow), top + pitch * (i / perRow), size, size);
}

QList<SquareLabel *> makeSquareArray(QWidget *parent, const QString &name, int count,
                                     const QColor &color, int size)
{
    QList<SquareLabel *> squares;
    squares.reserve(count);
    const QFont font = ui::font(QStringLiteral("Times New Roman"), 24);
    for (int i = 0; i < count; ++i) {
        auto *s = new SquareLabel(parent);
        s->setObjectName(ui::arrayName(name, i));
        s->setFont(font);
        s->setTextFormat(Qt::PlainText);
        s->setAlignment(Qt::AlignCenter);
        ui::setBordered(s, true);
        s->setColor(color);
        s->setGeometry(gridSquareRect(i, 10, 480, 2280, 600, size));
        s->hide();
        squares.append(s);
    }
    return squares;
}

void layOutGrid(const QList<SquareLabel *> &squares, int count, int perRow, const QColor &color,
                int left, int top, int pitch, int size)
{
    for (SquareLabel *s : squares) {
        s->hide();
        s->clear();
        s->setColor(color);
        s->setEnabled(false);
    }
    for (int i = 0; i < count && i < squares.size(); ++i) {
        squares[i]->setGeometry(gridSquareRect(i, perRow, left, top, pitch, size));
        squares[i]->show();
    }
}

} // namespace quillaro
