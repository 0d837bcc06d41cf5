/*
 * Paints a QLabel's plain text itself and, when the label stands on one opaque colour, keeps the
 * painted image in QPixmapCache under a key built from everything that affects its pixels.
 * paintEvent picks one of three paths: QLabel's own painting for what drawContents cannot copy,
 * direct drawing, or the cached pixmap. setInnerBox and setFill only store a colour and ask for a
 * repaint. Both colours then feed drawContents or the fill, and the cache key.
 */
#include "core/CachedLabel.h"

#include "core/PixmapSharingStyle.h"
#include "core/PlainGround.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>

namespace quillaro {

CachedLabel::CachedLabel(QWidget *parent)
    : QLabel(parent)
{
}

void CachedLabel::setInnerBox(const QColor &color)
{
    // Unchanged colour: no repaint is asked for.
    if (color == m_innerBox)
        return;
    m_innerBox = color;
    update();
}

void CachedLabel::setFill(const QColor &color)
{
    if (color == m_fill)
        return;
    m_fill = color;
    // Every pixel painted: nothing under it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent, color.isValid() && color.alpha() == 255);
    update();
}

bool CachedLabel::paintsItself() const
{
    // drawContents copies only QLabel's plain-text path, so rich text, a pixmap, a buddy's
    // mnemonic underline or a style sheet's styling go back to QLabel.
    return textFormat() == Qt::PlainText && pixmap().isNull() && !buddy()
        && !style()->inherits("QStyleSheetStyle");
}

void CachedLabel::drawContents(QPainter *painter)
{
    drawFrame(painter);
    // The box is one pixel thick around rect() and needs at least one pixel inside it.
    if (m_innerBox.isValid() && width() > 2 && height() > 2)
        fillBorder(painter, rect(), 1, m_innerBox);
    const QString caption = text();
    if (caption.isEmpty())
        return;
    // The text's box, as QLabel lays it out: inside the frame and the
    // margin, and, when framed without an indent of its own, half an "x"
    // away from the edges it is aligned to.
    const int m = margin();
    QRect box = contentsRect().adjusted(m, m, -m, -m);
    Qt::Alignment align = alignment();
    if (wordWrap())
        align |= Qt::Alignment(Qt::TextWordWrap);
    const Qt::LayoutDirection direction = caption.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    align = QStyle::visualAlignment(direction, align);
    int shift = indent();
    // QLabel's default indent is negative. When framed it becomes half an "x" minus the margin: an
    // "x" 8 wide with margin 0 gives 4, and with margin 5 gives -1, which shifts nothing.
    if (shift < 0 && frameWidth() > 0)
        shift = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - m;
    if (shift > 0) {
        if (align & Qt::AlignLeft)
            box.setLeft(box.left() + shift);
        if (align & Qt::AlignRight)
            box.setRight(box.right() - shift);
        if (align & Qt::AlignTop)
            box.setTop(box.top() + shift);
        if (align & Qt::AlignBottom)
            box.setBottom(box.bottom() - shift);
    }
    QStyleOption option;
    option.initFrom(this);
    // The direction is forced to the caption's own, matching the mirrored alignment worked out
    // above.
    const int flags = int(align)
        | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    style()->drawItemText(painter, box, flags, option.palette, isEnabled(), caption, foregroundRole());
}

void CachedLabel::paintEvent(QPaintEvent *event)
{
    if (!paintsItself()) {
        if (m_fill.isValid())
            QPainter(this).fillRect(rect(), m_fill);
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The ground is looked for only when a copy may be kept (not in the
    // program's first frame).
    std::optional<QColor> ground;
    if (keepsCopies())
        ground = m_fill.isValid() && m_fill.alpha() == 255 ? std::optional<QColor>(m_fill) : ui::plainGround(this);
    const qreal ratio = devicePixelRatio();
    // The cached pixmap matches only a painter at the widget's own untransformed coordinates. Any
    // other transform, or no known ground, draws directly.
    if (!ground || !painter.transform().isIdentity()) {
        if (m_fill.isValid())
            painter.fillRect(rect(), m_fill);
        drawContents(&painter);
        return;
    }
    // A label on one plain colour, its own or its page's, is drawn once on
    // that colour and copied after.
    const QPalette::ColorGroup group = palette().currentColorGroup();
    // The key holds every value drawContents reads, plus the ground and the pixel ratio. Any
    // change gives a new key, and labels that would paint the same pixels share one image.
    const QStringList look = {text(),
                              font().key(),
                              QString::number(width()),
                              QString::number(height()),
                              QString::number(ratio),
                              QString::number(int(alignment())),
                              QString::number(wordWrap()),
                              QString::number(indent()),
                              QString::number(margin()),
                              QString::number(contentsRect().left()),
                              QString::number(contentsRect().top()),
                              QString::number(contentsRect().right()),
                              QString::number(contentsRect().bottom()),
                              QString::number(frameStyle()),
                              QString::number(lineWidth()),
                              QString::number(midLineWidth()),
                              QString::number(isEnabled()),
                              QString::number(palette().color(group, foregroundRole()).rgba()),
                              QString::number(ground->rgba()),
                              QString::number(m_innerBox.isValid() ? m_innerBox.rgba() : 0),
                              style()->name()};
    // The unit separator keeps neighbouring fields apart, so "1" then "23" cannot read as "12"
    // then "3".
    const QString key = QStringLiteral("quillaro-label-") + look.join(QLatin1Char('\x1f'));
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        // Sized in device pixels: a 100×20 label at ratio 1.5 gives 150×30. The ratio set next
        // lets drawing use logical coordinates.
        pixmap = QPixmap((QSizeF(size()) * ratio).toSize());
        pixmap.setDevicePixelRatio(ratio);
        // Filled with the ground, so the copy is opaque and looks like what lies under the label.
        pixmap.fill(*ground);
        QPainter p(&pixmap);
        // A painter on a pixmap does not take the widget's font, and drawItemText draws with the
        // painter's.
        p.setFont(font());
        drawContents(&p);
        p.end();
        QPixmapCache::insert(key, pixmap);
    }
    painter.drawPixmap(0, 0, pixmap);
}

} // namespace quillaro
