/*
 * Squares are labels that paint their own fill and caption, and they serve in two roles. Plain
 * squares are grid cells. Toggles are focusable check boxes that emit clicked on a left press,
 * Space or Enter, or an accessibility action, and the arrow keys move between them. An
 * accessibility factory, installed once, reports each square's role, name and checked state from
 * its current mode. The free functions create a hidden array of squares, then lay out and name a
 * grid of them.
 */
#include "exercise/SquareLabel.h"

#include "core/Ui.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace quillaro {

SquareLabel::SquareLabel(QWidget *parent)
    : CachedLabel(parent)
{
}

// Setting the fill can change isChecked, so the state is read before and after. Screen readers
// hear of a change only for toggles.
void SquareLabel::setColor(const QColor &color)
{
    if (color == fill())
        return;
    const bool wasChecked = isChecked();
    setFill(color);
    if (m_toggle && wasChecked != isChecked()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
}

// The name and words kept here are what spokenName reads. Strong focus lets Tab and clicks reach
// the square so its key handling runs.
void SquareLabel::makeToggle(const QColor &offColor, const QString &name, const QString &checkedWords)
{
    m_toggle = true;
    m_offColor = offColor;
    m_name = name;
    m_checkedWords = checkedWords;
    setFocusPolicy(Qt::StrongFocus);
}

// Only the mode and focus change; the stored name and words stay for a later makeToggle.
void SquareLabel::makePlain()
{
    m_toggle = false;
    setFocusPolicy(Qt::NoFocus);
}

// A plain square reads its accessible name, or its caption when that is empty. A checked toggle
// reads "name, checkedWords".
QString SquareLabel::spokenName() const
{
    if (!m_toggle)
        return accessibleName().isEmpty() ? text() : accessibleName();
    return isChecked() ? m_name + QStringLiteral(", ") + m_checkedWords : m_name;
}

// A left press emits clicked whether or not the square is a toggle.
void SquareLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QLabel::mousePressEvent(event);
}

void SquareLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Only unmodified keys act, so shortcuts with Ctrl or Alt still reach the page.
    if (m_toggle && event->modifiers() == Qt::NoModifier
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    if (m_toggle && event->modifiers() == Qt::NoModifier
        && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)) {
        // The arrows go to the nearest square in that direction.
        SquareLabel *best = nullptr;
        int bestDistance = 0;
        const QPoint here = geometry().center();
        const auto siblings = parentWidget()->findChildren<SquareLabel *>(Qt::FindDirectChildrenOnly);
        for (SquareLabel *s : siblings) {
            if (s == this || !s->isToggle() || !s->isVisible() || !s->isEnabled())
                continue;
            const QPoint d = s->geometry().center() - here;
            // A candidate counts as ahead only if its centre lies within half this square's height
            // (Left/Right) or width (Up/Down) of the line through this centre. With a height of
            // 60, a square 30 or more off the row is skipped.
            const bool ahead = (key == Qt::Key_Left && d.x() < 0 && qAbs(d.y()) < height() / 2)
                || (key == Qt::Key_Right && d.x() > 0 && qAbs(d.y()) < height() / 2)
                || (key == Qt::Key_Up && d.y() < 0 && qAbs(d.x()) < width() / 2)
                || (key == Qt::Key_Down && d.y() > 0 && qAbs(d.x()) < width() / 2);
            // The nearest candidate wins by Manhattan distance; on a tie, the first one found is
            // kept.
            if (ahead && (!best || d.manhattanLength() < bestDistance)) {
                best = s;
                bestDistance = d.manhattanLength();
            }
        }
        // The arrow is accepted even when no square lies that way, so it never passes to the
        // parent.
        event->accept();
        if (best)
            best->setFocus(Qt::TabFocusReason);
        return;
    }
    QLabel::keyPressEvent(event);
}

// A label that takes the focus builds a rich-text document for its caption
// when it is polished and when it gets the focus; the square never needs
// one, since it paints its caption itself (as every CachedLabel does).
bool SquareLabel::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        return QFrame::event(event);
    return QLabel::event(event);
}

void SquareLabel::focusInEvent(QFocusEvent *event)
{
    // This is the same bypass as in event(): the frame's focus handling runs without the label's.
    QFrame::focusInEvent(event);
}

void SquareLabel::paintEvent(QPaintEvent *event)
{
    CachedLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus mark: a thick dark frame inside the border, seen on white,
    // green, yellow and blue alike.
    QPainter p(this);
    // The pen is one twelfth of the width, at least 3, so a 60-pixel square gets 5.
    const int w = qMax(3, width() / 12);
    QPen pen(QColor(0x00, 0x00, 0x80), w);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Half the pen plus 2 keeps the stroke inside the border. The extra -1 allows for rect()
    // including its last pixel.
    const int inset = 2 + w / 2;
    p.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

namespace {
// What a screen reader reads of a square: a check box for a toggle, a
// picture of the grid otherwise.
class SquareAccessible : public QAccessibleWidget
{
public:
    // The role given here is only the starting one; role() reads the mode again, so a later
    // makeToggle or makePlain is still reported correctly.
    explicit SquareAccessible(SquareLabel *square)
        : QAccessibleWidget(square, square->isToggle() ? QAccessible::CheckBox : QAccessible::StaticText)
    {
        if (square->isToggle())
            addControllingSignal(QStringLiteral("clicked()"));
    }

    SquareLabel *square() const { return static_cast<SquareLabel *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return square()->spokenName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::Role role() const override
    {
        return square()->isToggle() ? QAccessible::CheckBox : QAccessible::StaticText;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (square()->isToggle()) {
            s.checkable = true;
            s.checked = square()->isChecked();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        if (square()->isToggle() && square()->isEnabled())
            return {toggleAction()};
        return QAccessibleWidget::actionNames();
    }

    // Press and toggle both act only on an enabled toggle; otherwise they do nothing and do not
    // reach the base class.
    void doAction(const QString &name) override
    {
        if (name == toggleAction() || name == pressAction()) {
            if (square()->isToggle() && square()->isEnabled())
                Q_EMIT square()->clicked();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// Any other class gets nullptr, which leaves it to Qt's own interfaces.
QAccessibleInterface *squareFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("quillaro::SquareLabel") && object && object->isWidgetType())
        return new SquareAccessible(static_cast<SquareLabel *>(object));
    return nullptr;
}
} // namespace

void SquareLabel::installAccessibility()
{
    // The static flag installs the factory only once per process, however many arrays are made.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(squareFactory);
        installed = true;
    }
}

QRect gridSquareRect(int i, int perRow, int left, int top, int pitch, int size)
{
    // A perRow below 1 is treated as 1, which avoids dividing by zero.
    if (perRow < 1)
        perRow = 1;
    // For i = 13, perRow = 10, left 480, top 2280 and pitch 600, the square falls in column 3, row
    // 1, at (2280, 2880).
    return ui::rect(left + pitch * (i % perRow), top + pitch * (i / perRow), size, size);
}

QString gridWords(int rows, int columns)
{
    // The singular is used only for 1, so gridWords(1, 3) gives "Quadrillage de 1 ligne et 3
    // colonnes".
    auto count = [](int n, const char *one, const char *many) -> QString {
        return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? one : many);
    };
    return QStringLiteral("Quadrillage de ") + count(rows, "ligne", "lignes") + QStringLiteral(" et ")
        + count(columns, "colonne", "colonnes");
}

QList<SquareLabel *> makeSquareArray(QWidget *parent, const QString &name, int count,
                                     const QColor &color, int size)
{
    SquareLabel::installAccessibility();
    QList<SquareLabel *> squares;
    squares.reserve(count);
    // Black captions and borders, enabled or not: given once to the page
    // rather than to each square (whose colour is its own fill).
    QPalette ink = parent->palette();
    // The page's palette is replaced only when some group's text is not black, which spares a
    // needless palette change.
    if (ink.color(QPalette::Disabled, QPalette::WindowText) != Qt::black
        || ink.color(QPalette::Active, QPalette::WindowText) != Qt::black
        || ink.color(QPalette::Inactive, QPalette::WindowText) != Qt::black) {
        ink.setColor(QPalette::WindowText, Qt::black);
        parent->setPalette(ink);
    }
    const QFont font = ui::font(QStringLiteral("Times New Roman"), 24);
    for (int i = 0; i < count; ++i) {
        auto *s = new SquareLabel(parent);
        s->setObjectName(ui::arrayName(name, i));
        s->setFont(font);
        s->setTextFormat(Qt::PlainText);
        s->setAlignment(Qt::AlignCenter);
        ui::setBordered(s, true);
        s->setColor(color);
        // Every square starts at ten per row, hidden; layOutGrid moves and shows the ones it uses.
        s->setGeometry(gridSquareRect(i, 10, 480, 2280, 600, size));
        s->hide();
        squares.append(s);
    }
    return squares;
}

void layOutGrid(const QList<SquareLabel *> &squares, int count, int perRow, const QColor &color,
                int left, int top, int pitch, int size)
{
    // Every square is reset first, so those beyond count stay hidden, disabled, plain and unnamed.
    for (SquareLabel *s : squares) {
        s->hide();
        s->clear();
        s->setColor(color);
        s->setEnabled(false);
        s->makePlain();
        s->setAccessibleName(QString());
    }
    // The count is capped at the list size.
    for (int i = 0; i < count && i < squares.size(); ++i) {
        ui::setDesignGeometry(squares[i], gridSquareRect(i, perRow, left, top, pitch, size));
        squares[i]->show();
    }
    nameGrid(squares, count, perRow);
}

void nameGrid(const QList<SquareLabel *> &squares, int count, int perRow)
{
    if (perRow < 1)
        perRow = 1;
    // The row count is rounded up, so 45 squares at 10 per row make 5 rows. The first square
    // carries the grid's description, using min(count, perRow) columns, and the others read "Case
    // n".
    const int rows = (count + perRow - 1) / perRow;
    for (int i = 0; i < count && i < squares.size(); ++i)
        squares[i]->setAccessibleName(i == 0 ? gridWords(rows, qMin(count, perRow))
                                             : QStringLiteral("Case %1").arg(i + 1));
}

} // namespace quillaro
