#include "core/PixmapSharingStyle.h"

#include "core/PlainGround.h"

#include <QApplication>
#include <QFrame>
#include <QIconEngine>
#include <QList>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleOption>
#include <QTimer>

#include <optional>

namespace quillaro {

namespace {

// A standard icon of the style, read only when it is first drawn or
// measured. The style's icons are pictures in files, and reading one asks
// every image plugin whether it knows the file: a menu bar, which makes its
// extension button's icon when built, would load them all at start to
// draw a button that a page of the program never shows.
class StandardIconOnDemand : public QIconEngine
{
public:
    StandardIconOnDemand(const QProxyStyle *style, QStyle::StandardPixmap which, const QStyleOption *option,
                         const QWidget *widget)
        : m_style(const_cast<QProxyStyle *>(style)), m_which(which), m_widget(const_cast<QWidget *>(widget))
    {
        if (option)
            m_option.emplace(*option);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("quillaro-standard-icon"); }
    QIconEngine *clone() const override { return new StandardIconOnDemand(*this); }

private:
    // The base style's icon, read at the first need (none when the style
    // that made this one is gone).
    QIcon &icon()
    {
        if (!m_icon)
            m_icon = m_style ? m_style->baseStyle()->standardIcon(m_which, m_option ? &*m_option : nullptr, m_widget)
                             : QIcon();
        return *m_icon;
    }

    QPointer<QProxyStyle> m_style;
    QStyle::StandardPixmap m_which;
    std::optional<QStyleOption> m_option;
    QPointer<QWidget> m_widget;
    std::optional<QIcon> m_icon;
};

class PixmapSharingStyle : public QProxyStyle
{
public:
    explicit PixmapSharingStyle(QStyle *base)
        : QProxyStyle(base)
    {
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        return QIcon(new StandardIconOnDemand(this, which, option, widget));
    }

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
        // What follows is known to match Fusion's own drawing (the style of
        // the program on Debian); another style draws as it always did.
        if (!isFusion()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        if (element == CE_ShapedFrame && drawPlainBox(option, painter, widget))
            return;
        // A button's face and caption, and a progress bar, cost as much to
        // draw as several labels each, and show one of a few states: each
        // state is drawn once and copied after.
        if (element == CE_PushButton) {
            const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
            if (button && button->icon.isNull()
                && drawCached({QStringLiteral("button"), button->text, painter->font().key(),
                               QString::number(uint(button->features)),
                               QString::number(proxy()->styleHint(SH_UnderlineShortcut, option, widget))},
                              element, *button, painter, widget))
                return;
        } else if (element == CE_ProgressBar) {
            // Its rounded ends are blended with what is under them: it is
            // kept only drawn on the plain colour of its page.
            const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
            const std::optional<QColor> ground = widget ? ui::plainGround(widget) : std::nullopt;
            if (bar && ground && bar->rect == widget->rect()
                && drawCached({QStringLiteral("progress"), QString::number(bar->minimum),
                               QString::number(bar->maximum), QString::number(bar->progress),
                               bar->textVisible ? bar->text : QString()},
                              element, *bar, painter, widget, *ground))
                return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    bool isFusion() const
    {
        return baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
    }

    // Draws `element` from the pixmap cache, keyed by `what` it shows and by
    // its size, state and colours; draws it there first when missing, on
    // `ground`: transparent for what the base style itself draws on a
    // transparent pixmap (a button's face), or the colour that is under
    // it, so that what lands on the page is the same as when drawn there
    // directly. False when it cannot be cached (a scaling painter, colours
    // past the shared ones).
    template<typename Option>
    bool drawCached(QStringList what, ControlElement element, const Option &option, QPainter *painter,
                    const QWidget *widget, const QColor &ground = Qt::transparent) const
    {
        const qsizetype colours = paletteIndex(option.palette);
        if (colours < 0 || !keepsCopies() || painter->transform().type() > QTransform::TxTranslate
            || option.rect.isEmpty())
            return false;
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        what << QString::number(option.rect.width()) << QString::number(option.rect.height())
             << QString::number(uint(option.state)) << QString::number(int(option.direction))
             << QString::number(colours) << QString::number(ratio) << QString::number(ground.rgba());
        const QString key = QStringLiteral("quillaro-") + what.join(QLatin1Char('\x1f'));
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            pixmap = QPixmap((QSizeF(option.rect.size()) * ratio).toSize());
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(ground);
            QPainter p(&pixmap);
            p.setFont(painter->font());
            Option moved(option);
            moved.rect.moveTo(0, 0);
            QProxyStyle::drawControl(element, &moved, &p, widget);
            p.end();
            QPixmapCache::insert(key, pixmap);
        }
        painter->drawPixmap(option.rect.topLeft(), pixmap);
        return true;
    }

    // The bordered labels' plain box, filled (fillBorder) where the base
    // style strokes it. Other frames (and a painter that scales or smooths)
    // are left to the base style.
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
        fillBorder(painter, r, lw, frame->palette.color(widget ? widget->foregroundRole() : QPalette::WindowText));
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

    // The first palette seen with these colours, in the colour group in use
    // (which palettes compare without).
    QPalette sharedPalette(const QPalette &palette) const
    {
        const qsizetype i = paletteIndex(palette);
        if (i < 0)
            return palette;
        QPalette shared = m_palettes[i];
        shared.setCurrentColorGroup(palette.currentColorGroup());
        return shared;
    }

    mutable QList<QPalette> m_palettes;
};

} // namespace

void fillBorder(QPainter *painter, const QRect &r, int width, const QColor &color)
{
    painter->fillRect(QRect(r.left(), r.top(), r.width(), width), color);
    painter->fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), color);
    painter->fillRect(QRect(r.left(), r.top() + width, width, r.height() - 2 * width), color);
    painter->fillRect(QRect(r.right() - width + 1, r.top() + width, width, r.height() - 2 * width), color);
}

namespace {
bool copiesOnHold = false;
bool releaseAsked = false;
} // namespace

void drawFirstFrameInPlace()
{
    copiesOnHold = true;
}

bool keepsCopies()
{
    if (!copiesOnHold)
        return true;
    // The frame being drawn is drawn whole in this pass: copies are kept
    // from the next one.
    if (!releaseAsked) {
        releaseAsked = true;
        QTimer::singleShot(0, [] {
            copiesOnHold = false;
            releaseAsked = false;
        });
    }
    return false;
}

void installPixmapSharingStyle()
{
    static bool installed = false;
    if (installed || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    installed = true;
    // Around the style the program was given (-style, QT_STYLE_OVERRIDE or
    // the platform's), which QProxyStyle makes itself when first drawing.
    QApplication::setStyle(new PixmapSharingStyle(nullptr));
}

} // namespace quillaro
