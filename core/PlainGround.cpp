/*
 * Finds the one solid colour showing beneath a widget: its own opaque solid brush when it fills
 * its background, or else its marked parent's fill, provided no earlier visible sibling overlaps
 * it. The mark is a dynamic property that markPlainGround sets and plainGround reads back.
 */
#include "core/PlainGround.h"

#include <QBrush>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace quillaro::ui {

namespace {
const char *const kPlainGround = "quillaroPlainGround";

std::optional<QColor> solidFill(const QWidget *w)
{
    const QBrush brush = w->palette().brush(w->backgroundRole());
    // Gradients, textures and colours with any transparency give no single colour.
    if (brush.style() != Qt::SolidPattern || !brush.isOpaque())
        return std::nullopt;
    return brush.color();
}
} // namespace

void markPlainGround(QWidget *w)
{
    w->setProperty(kPlainGround, true);
}

std::optional<QColor> plainGround(const QWidget *w)
{
    if (w->autoFillBackground())
        return solidFill(w);
    const QWidget *parent = w->parentWidget();
    if (w->isWindow() || !parent || !parent->autoFillBackground() || !parent->property(kPlainGround).toBool())
        return std::nullopt;
    // The controls below it (before it among the parent's children) paint
    // first: none may reach under it.
    const QRect area = w->geometry();
    for (const QObject *child : parent->children()) {
        if (child == w)
            break;
        const auto *below = qobject_cast<const QWidget *>(child);
        if (below && !below->isWindow() && !below->isHidden() && below->geometry().intersects(area))
            return std::nullopt;
    }
    return solidFill(parent);
}

} // namespace quillaro::ui
