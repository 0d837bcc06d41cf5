#include "core/PixmapSharingStyle.h"

#include <QApplication>
#include <QFrame>
#include <QList>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>

namespace quillaro {

namespace {

class PixmapSharingStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_PanelButtonCommand && option) {
            // The base style caches the face it draws under the palette's
            // key: draw with the first palette seen with these colours.
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                QStyleOptionButton shared(*button);
                shared.palette = sharedPalette(option->palette);
                QProxyStyle::drawPrimitive(element, &shared, painter, widget);
            } else {
                QStyleOption shared(*option);
                shared.palette = sharedPalette(option->palette);
                QProxyStyle::drawPrimitive(element, &shared, painter, widget);
            }
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ShapedFrame && drawPlainBox(option, painter, widget))
            return;
        // A progress bar costs as much to draw as a dozen labels, and shows
        // one of a few states: each is drawn once and copied after.
        const auto *bar = element == CE_ProgressBar ? qstyleoption_cast<const QStyleOptionProgressBar *>(option)
                                                    : nullptr;
        const qsizetype colours = bar ? paletteIndex(bar->palette) : -1;
        if (colours < 0 || !painter->transform().isIdentity() || bar->rect.isEmpty()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QString key = QStringLiteral("quillaro-progress-%1-%2-%3-%4-%5-%6-%7-%8-%9-%10")
                                .arg(bar->rect.width())
                                .arg(bar->rect.height())
                                .arg(bar->minimum)
                                .arg(bar->maximum)
                                .arg(bar->progress)
                                .arg(uint(bar->state))
                                .arg(int(bar->direction))
                                .arg(bar->textVisible ? bar->text : QString())
                                .arg(colours)
                                .arg(ratio);
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            pixmap = QPixmap((QSizeF(bar->rect.size()) * ratio).toSize());
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            p.setFont(painter->font());
            QStyleOptionProgressBar moved(*bar);
            moved.rect.moveTo(0, 0);
            QProxyStyle::drawControl(element, &moved, &p, widget);
            p.end();
            QPixmapCache::insert(key, pixmap);
        }
        painter->drawPixmap(bar->rect.topLeft(), pixmap);
    }

private:
    // The bordered labels' plain box, drawn as four filled bands: the same
    // pixels as the outline the base style strokes, at a fraction of its
    // cost. Other frames (and a painter that scales or smooths) are left
    // to the base style.
    static bool drawPlainBox(const QStyleOption *option, QPainter *painter, const QWidget *widget)
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (!frame || frame->frameShape != QFrame::Box || (frame->state & (State_Sunken | State_Raised))
            || frame->midLineWidth != 0 || frame->lineWidth < 1
            || painter->transform().type() > QTransform::TxTranslate
            || painter->testRenderHint(QPainter::Antialiasing)
            || (painter->device() && painter->device()->devicePixelRatio() != 1.0))
            return false;
        const QRect r = frame->rect;
        const int lw = frame->lineWidth;
        if (r.width() <= 2 * lw || r.height() <= 2 * lw)
            return false;
        const QColor c = frame->palette.color(widget ? widget->foregroundRole() : QPalette::WindowText);
        painter->fillRect(QRect(r.left(), r.top(), r.width(), lw), c);
        painter->fillRect(QRect(r.left(), r.bottom() - lw + 1, r.width(), lw), c);
        painter->fillRect(QRect(r.left(), r.top() + lw, lw, r.height() - 2 * lw), c);
        painter->fillRect(QRect(r.right() - lw + 1, r.top() + lw, lw, r.height() - 2 * lw), c);
        return true;
    }

    // A few sets of colours are in use at a time (the default ones and
    // those of a coloured page): past that many, palettes are used as given.
    static constexpr qsizetype kMaxPalettes = 16;

    qsizetype paletteIndex(const QPalette &palette) const
    {
        for (qsizetype i = 0; i < m_palettes.size(); ++i) {
            if (m_palettes[i].isCopyOf(palette) || m_palettes[i] == palette)
                return i;
        }
        if (m_palettes.size() >= kMaxPalettes)
            return -1;
        m_palettes.append(palette);
        return m_palettes.size() - 1;
    }

    QPalette sharedPalette(const QPalette &palette) const
    {
        const qsizetype i = paletteIndex(palette);
        return i < 0 ? palette : m_palettes[i];
    }

    mutable QList<QPalette> m_palettes;
};

} // namespace

void installPixmapSharingStyle()
{
    static bool installed = false;
    if (installed || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    installed = true;
    QApplication::setStyle(new PixmapSharingStyle);
}

} // namespace quillaro
