#pragma once
// Small helpers to build windows laid out in layout units of 1/1440 inch
// (15 units make one logical pixel), as every window of the program is.

#include "core/CachedLabel.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QPoint>
#include <QSize>
#include <QString>

class QLineEdit;
class QScreen;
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

// An icon from a PNG file (or resource), read by Qt's own PNG reader
// without asking the image plugins (GIF, ICO, JPEG…) whether they know
// the file better: reading it then loads none of them. Null when the file
// cannot be read as a PNG.
QIcon pngIcon(const QString &path);

void setColors(QWidget *w, const QColor &text, const QColor &background);
// Fills the widget with one colour, and marks it as painting nothing else
// (see core/PlainGround.h).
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
CachedLabel *label(QWidget *parent, const QString &name, const QString &text,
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

// ---- One scale for a whole window ----
//
// Every control is placed and sized in layout units and every font has its
// designed size. A window can be shown at another scale: on a screen too
// small for its designed size, or filling the screen in the full-screen
// mode. The scale is applied here and nowhere else, to every position,
// size and font of the controls standing on the window's root (the window
// itself, or a start page's client area) together, so the page keeps its
// look and its proportions. The program's code keeps working in designed
// values: a control it moves, resizes or gives a font while the window is
// scaled is scaled in its turn.

// The scale (1: as designed) and the shift of the controls of `root`.
void setScale(QWidget *root, double scale, QPoint offset = QPoint());
double scaleOf(const QWidget *root);
// Applies the scale at once to what the code changed since (the scale
// follows the code's changes on the next pass of the event loop otherwise).
void applyScaleNow(QWidget *root);
// Places a control at its designed geometry (pixels at scale 1, as
// ui::rect gives them), shown at once at its window's scale. Code that lays
// controls out again and again (the grids) uses it: a plain setGeometry is
// taken as designed only when it differs from what is shown.
void setDesignGeometry(QWidget *w, const QRect &designed);

// The size `root` was designed at.
QSize designSize(const QWidget *root);

// Fits a window to the screen it is on: in full screen it fills the screen,
// its page scaled up (or down) uniformly and centred on its own background;
// otherwise it is shown at its designed size when that fits inside the
// screen's available area and scaled down to fit when it does not, and
// placed wholly inside that area.
void fitWindow(QWidget *window, bool fullScreen);

// The room a window's client area has inside the available area of a
// screen, its frame taken off.
QSize roomOnScreen(QWidget *window, QScreen *screen);
// Places a window, frame included, in the middle of the available area of
// a screen (its own when none is given), wholly inside it.
void placeCentred(QWidget *window, QScreen *screen = nullptr, bool outOfFullScreen = false);

// The pages the full-screen mode shows full screen (start pages, level
// pages, the drill) say so when they are built.
void markFullScreenPage(QWidget *window);
bool isFullScreenPage(const QWidget *window);

} // namespace quillaro::ui
