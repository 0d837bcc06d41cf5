#pragma once
// The widget style Quillaro installs at start: the platform's own style,
// drawing every control exactly as before, but able to reuse what it drew.
//
// Qt's styles keep the drawn face of a button in a pixmap cache keyed by
// the palette it was drawn with, and every new widget gets a palette of its
// own: a new page therefore drew each of its buttons again, the costliest
// part of showing it. This style hands the base style one palette for all
// palettes of the same colours, so that a button is drawn once for each
// size, state and colours, and every later one is copied from the cache.
// With Fusion (the style on Debian), a whole button (face and caption) and a
// progress bar, as costly to draw as a dozen labels, are kept in the same
// cache for each of their states; the plain box around a bordered label is
// filled rather than stroked. The style's own icons (the menu bar's
// extension arrow, the message boxes' icons) are read from their files only
// when first drawn: a start reads none, and so loads no image plugin.

#include <QColor>
#include <QRect>

class QPainter;

namespace quillaro {

// The plain box the style draws around a bordered label: a border `width`
// pixels wide just inside `rect`, filled in four bands (the same pixels as
// an outline stroked `width` times with a one-pixel pen, at a fraction of
// its cost).
void fillBorder(QPainter *painter, const QRect &rect, int width, const QColor &color);

// Installs the style on the application (once; does nothing without a
// QApplication).
void installPixmapSharingStyle();

// The program's first frame is drawn in place: a copy kept for later costs
// its memory and a second drawing, which the first frame on the screen
// would wait for. Copies are kept again from the next pass of the event
// loop on (the style's and the labels', core/CachedLabel.h).
void drawFirstFrameInPlace();
// Whether what is drawn now may be kept as a copy.
bool keepsCopies();

} // namespace quillaro
