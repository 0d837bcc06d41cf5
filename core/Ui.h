#pragma once
// Small helpers to build windows laid out in layout units of 1/1440 inch
// (15 units make one logical pixel), as every window of the program is.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

namespace quillaro::ui {

constexpr int px(int units) { return (units + 7) / 15; }
inline QRect rect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// The name of a control-array member: "Carré(57)".
QString arrayName(const QString &name, int index);

// "Times New Roman", "Courier New" and "MS Sans Serif" with their
// metric-compatible stand-ins on systems that lack them.
QFont font(const QString &family, double points, bool bold = false, bool italic = false);

void setColors(QWidget *w, const QColor &text, const QColor &background);
void setBackground(QWidget *w, const QColor &background);

struct LabelStyle
{
    QColor text = Qt::black;
    QColor background = QColor(); // invalid: transparent
    bool border = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true;
    bool autoSize = false;         // width and height follow the text
};

// A label at (left, top) of width x height layout units (width and height
// ignored when autoSize).
QLabel *label(QWidget *parent, const QString &name, const QString &text,
              int left, int top, int width, int height,
              const QFont &font, const LabelStyle &style = {});
void setBordered(QLabel *label, bool border);
// Resizes an auto-sized label to its text.
void fitToText(QLabel *label);

QPushButton *button(QWidget *parent, const QString &name, const QString &text,
                    int left, int top, int width, int height, const QFont &font,
                    const QString &toolTip = QString());

// A rectangle frame (the old "Shape" control): colour and line width in pixels.
QWidget *frame(QWidget *parent, const QString &name, int left, int top, int width,
               int height, const QColor &color, int lineWidth);

} // namespace quillaro::ui
