#include "core/Ui.h"

#include "core/PlainGround.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QMainWindow>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace quillaro::ui {

QString arrayName(const QString &name, int index)
{
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QFont font(const QString &family, double points, bool bold, bool italic)
{
    QFont f(family);
    // Debian's metric-compatible faces stand in for the Windows ones.
    if (family == QLatin1String("Times New Roman"))
        f.setFamilies({family, QStringLiteral("Liberation Serif"), QStringLiteral("serif")});
    else if (family == QLatin1String("Courier New"))
        f.setFamilies({family, QStringLiteral("Liberation Mono"), QStringLiteral("monospace")});
    else if (family == QLatin1String("MS Sans Serif") || family == QLatin1String("Arial"))
        f.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")});
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QIcon pngIcon(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

void setColors(QWidget *w, const QColor &text, const QColor &background)
{
    // A page gives the same few pairs of colours to dozens of controls:
    // each pair's palette is built once. Only the roles set here are the
    // control's own; the others still come from its window.
    static QHash<QPair<QRgb, QRgb>, QPalette> palettes;
    const QRgb none = 0x00FFFFFF;  // no background: never a colour given here (transparent)
    const QPair<QRgb, QRgb> key(text.rgba(), background.isValid() ? background.rgba() : none);
    auto found = palettes.constFind(key);
    if (found == palettes.constEnd()) {
        QPalette p;
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::Text, text);
        if (background.isValid()) {
            p.setColor(QPalette::Window, background);
            p.setColor(QPalette::Base, background);
        }
        found = palettes.insert(key, p);
    }
    w->setAutoFillBackground(background.isValid());
    w->setPalette(*found);
}

void setBackground(QWidget *w, const QColor &background)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    w->setPalette(p);
    w->setAutoFillBackground(true);
    markPlainGround(w);
}

void setBordered(QLabel *label, bool border)
{
    label->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
    label->setLineWidth(1);
}

namespace {
// An auto-sized label: shown at another scale, it keeps the room its text
// then needs.
const char *const kSizedToTextProperty = "quillaroSizedToText";
} // namespace

void fitToText(QLabel *label)
{
    label->adjustSize();
    label->setProperty(kSizedToTextProperty, !label->wordWrap());
}

CachedLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top,
                   int width, int height, const QFont &f, const LabelStyle &style)
{
    auto *l = new CachedLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setFont(f);
    l->setText(text);
    setColors(l, style.text, style.background);
    setBordered(l, style.border);
    l->setAlignment(style.align);
    l->setWordWrap(style.wrap && !style.autoSize);
    l->move(px(left), px(top));
    if (style.autoSize)
        fitToText(l);
    else
        l->resize(px(width), px(height));
    return l;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text, int left, int top,
                    int width, int height, const QFont &f, const QString &toolTip)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(f);
    b->setGeometry(rect(left, top, width, height));
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

namespace {
class FrameShape : public QWidget
{
public:
    FrameShape(QWidget *parent, const QColor &color, int lineWidth)
        : QWidget(parent), m_color(color), m_lineWidth(lineWidth)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The line is as thick as the page's scale makes it.
        const int lineWidth = qMax(1, int(std::lround(m_lineWidth * scaleOf(parentWidget()))));
        QPen pen(m_color, lineWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        const int half = lineWidth / 2;
        p.drawRect(rect().adjusted(half, half, -half - (lineWidth % 2 ? 1 : 0),
                                   -half - (lineWidth % 2 ? 1 : 0)));
    }

private:
    QColor m_color;
    int m_lineWidth;
};
} // namespace

QWidget *frame(QWidget *parent, const QString &name, int left, int top, int width, int height,
               const QColor &color, int lineWidth)
{
    auto *f = new FrameShape(parent, color, lineWidth);
    f->setObjectName(name);
    f->setGeometry(rect(left, top, width, height));
    return f;
}

// ------------------------------------------------------------------ scale

namespace {

int scaled(int designed, double scale)
{
    return int(std::lround(designed * scale));
}

// The text a scaled control must show whole in its box, with the flags it
// is laid out with, or an empty text for a control that has none to fit.
struct TextToFit
{
    QString text;
    QRect box;
    int flags = 0;
};

TextToFit textToFit(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        const QString text = label->text();
        if (text.isEmpty() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return {};
        const int m = label->margin();
        return {text, label->contentsRect().adjusted(m, m, -m, -m),
                int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0)};
    }
    if (const auto *button = qobject_cast<const QPushButton *>(w)) {
        if (button->text().isEmpty())
            return {};
        // The room a push button leaves its text.
        return {button->text(), button->rect().adjusted(3, 2, -3, -2), int(Qt::TextShowMnemonic | Qt::AlignCenter)};
    }
    return {};
}

bool fits(const TextToFit &t, const QFont &font, const QWidget *w)
{
    const QFontMetrics fm(font, w);
    const bool wrap = t.flags & Qt::TextWordWrap;
    const QRect needed = fm.boundingRect(QRect(0, 0, wrap ? t.box.width() : 100000, 100000), t.flags, t.text);
    return needed.width() <= t.box.width() && needed.height() <= t.box.height();
}

// Keeps the designed geometry and font of each control standing on a root
// and shows them at the root's scale. What the code sets is taken as
// designed: a value that differs from the one last applied is new.
class Scaler : public QObject
{
public:
    explicit Scaler(QWidget *root)
        : QObject(root), m_root(root), m_designSize(root->size()), m_rootPoints(root->font().pointSizeF())
    {
        setObjectName(QStringLiteral("uiScaler"));
        root->installEventFilter(this);
        const auto children = root->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *w : children)
            watch(w);
        if (QWidget *window = root->window(); window != root)
            m_chrome = window->size() - root->size();
    }

    static Scaler *of(const QWidget *root)
    {
        return root ? root->findChild<Scaler *>(QStringLiteral("uiScaler"), Qt::FindDirectChildrenOnly)
                    : nullptr;
    }
    static Scaler *make(QWidget *root)
    {
        Scaler *s = of(root);
        return s ? s : new Scaler(root);
    }

    double scale() const { return m_scale; }
    QSize designSize() const { return m_designSize; }
    QSize chrome() const { return m_chrome; }

    void set(double scale, QPoint offset)
    {
        m_scale = scale;
        m_offset = offset;
        apply();
    }

    // A designed geometry given by the code itself: no guess.
    void place(QWidget *w, const QRect &designed)
    {
        m_applying = true;
        if (!m_records.contains(w))
            applyTo(w);
        m_records[w].design = designed;
        applyTo(w);
        m_applying = false;
    }

    void apply()
    {
        m_pending = false;
        m_applying = true;
        const auto children = m_root->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *w : children) {
            if (w->isWindow())
                continue;
            applyTo(w);
        }
        // The root's own font last: the controls have theirs by now.
        QFont f = m_root->font();
        f.setPointSizeF(m_rootPoints * m_scale);
        m_root->setFont(f);
        m_applying = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_applying)
            return false;
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (watched == m_root) {
                QObject *child = static_cast<QChildEvent *>(event)->child();
                if (child->isWidgetType())
                    watch(static_cast<QWidget *>(child));
                schedule();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::Show:
            if (watched != m_root)
                schedule();
            break;
        case QEvent::LayoutRequest:
            // A control's text changed: it may need to fit its box again.
            if (watched == m_root)
                schedule();
            break;
        default:
            break;
        }
        return false;
    }

    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User) {
            if (m_pending)
                apply();
            return true;
        }
        return QObject::event(event);
    }

private:
    struct Record
    {
        QRect design;
        QRect applied;
        double designPoints = 0;
        double appliedPoints = 0;
        QSize designMax;
        QSize appliedMax;
        // The last text made to fit, and for which box and size.
        QString fittedText;
        QRect fittedBox;
        double fittedFrom = 0;
    };

    void watch(QWidget *w)
    {
        w->installEventFilter(this);
    }

    bool identity() const { return m_scale == 1.0 && m_offset.isNull(); }

    void schedule()
    {
        if (m_pending || (identity() && m_records.isEmpty()))
            return;
        m_pending = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
    }

    void applyTo(QWidget *w)
    {
        const bool fresh = !m_records.contains(w);
        Record &r = m_records[w];
        const QRect g = w->geometry();
        const double points = w->font().pointSizeF();
        const QSize max = w->maximumSize();
        if (fresh) {
            r.design = g;
            // A control that has no font of its own has the root's.
            r.designPoints = w->testAttribute(Qt::WA_SetFont) ? points : m_rootPoints;
            r.designMax = max;
        } else {
            // Each value the code changed since the last pass is a designed one.
            if (g.x() != r.applied.x())
                r.design.moveLeft(g.x());
            if (g.y() != r.applied.y())
                r.design.moveTop(g.y());
            if (g.width() != r.applied.width())
                r.design.setWidth(g.width());
            if (g.height() != r.applied.height())
                r.design.setHeight(g.height());
            if (!qFuzzyCompare(points, r.appliedPoints))
                r.designPoints = points;
            if (max.width() != r.appliedMax.width())
                r.designMax.setWidth(max.width());
            if (max.height() != r.appliedMax.height())
                r.designMax.setHeight(max.height());
        }
        const double s = m_scale;
        auto scaledMax = [s](int m) { return m >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : scaled(m, s); };
        r.appliedMax = QSize(scaledMax(r.designMax.width()), scaledMax(r.designMax.height()));
        if (w->maximumSize() != r.appliedMax)
            w->setMaximumSize(r.appliedMax);
        // Edges are scaled, so that neighbouring controls stay neighbours.
        const int left = scaled(r.design.x(), s) + m_offset.x();
        const int top = scaled(r.design.y(), s) + m_offset.y();
        const int right = scaled(r.design.x() + r.design.width(), s) + m_offset.x();
        const int bottom = scaled(r.design.y() + r.design.height(), s) + m_offset.y();
        r.applied = QRect(left, top, qMax(0, right - left), qMax(0, bottom - top));
        // A label sized to its text keeps the room its text needs at the
        // scaled font; the text of any other control is kept whole in its
        // scaled box by a font a little smaller where needed.
        const auto *label = qobject_cast<QLabel *>(w);
        const bool sizedToText =
            s != 1.0 && label && !label->wordWrap() && label->property(kSizedToTextProperty).toBool();
        if (sizedToText) {
            setPoints(w, points, r.designPoints * s);
            r.applied.setSize(w->sizeHint());
        }
        if (w->geometry() != r.applied)
            w->setGeometry(r.applied);
        // Read back: the control may have bounds of its own.
        r.applied = w->geometry();
        if (!sizedToText)
            setPoints(w, points, fittedPoints(w, r, r.designPoints * s));
        r.appliedPoints = w->font().pointSizeF();
        r.appliedMax = w->maximumSize();
    }

    static void setPoints(QWidget *w, double shown, double wanted)
    {
        if (qFuzzyCompare(shown, wanted))
            return;
        QFont f = w->font();
        f.setPointSizeF(wanted);
        w->setFont(f);
    }

    // The size of the font that shows the control's text whole in its
    // scaled box: the scaled size, or a little less where the letters do
    // not grow exactly with the scale and the text would be cut.
    double fittedPoints(QWidget *w, Record &r, double points)
    {
        if (m_scale == 1.0)
            return points;
        const TextToFit t = textToFit(w);
        if (t.text.isEmpty())
            return points;
        if (t.text == r.fittedText && t.box == r.fittedBox && qFuzzyCompare(points, r.fittedFrom))
            return r.appliedPoints;
        r.fittedText = t.text;
        r.fittedBox = t.box;
        r.fittedFrom = points;
        QFont f = w->font();
        double tried = points;
        for (int step = 0; step < 12; ++step) {
            f.setPointSizeF(tried);
            if (fits(t, f, w))
                return tried;
            tried *= 0.97;
        }
        return points;
    }

    QWidget *m_root;
    QSize m_designSize;
    QSize m_chrome{0, 0};  // the window around the root (none when the root is the window)
    double m_rootPoints;
    double m_scale = 1.0;
    QPoint m_offset;
    QHash<QWidget *, Record> m_records;
    bool m_pending = false;
    bool m_applying = false;
};

QWidget *rootOf(QWidget *window)
{
    if (auto *main = qobject_cast<QMainWindow *>(window))
        if (main->centralWidget())
            return main->centralWidget();
    return window;
}

const char *const kFrameProperty = "quillaroFrame";

// The window manager's frame around a window: known once it is shown,
// guessed before on the platforms that draw one. A window just out of full
// screen has no frame yet: it gets back the one it had before.
QMargins frameOf(QWidget *window)
{
    if (QWindow *handle = window->windowHandle()) {
        const QMargins m = handle->frameMargins();
        if (!m.isNull())
            return m;
    }
    if (const QVariant before = window->property(kFrameProperty); before.isValid())
        return before.value<QMargins>();
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return {};
    return {6, 32, 6, 6};
}

} // namespace

void setScale(QWidget *root, double scale, QPoint offset)
{
    if (!root)
        return;
    Scaler *s = Scaler::of(root);
    if (!s) {
        if (scale == 1.0 && offset.isNull())
            return;
        s = Scaler::make(root);
    }
    s->set(scale, offset);
}

double scaleOf(const QWidget *root)
{
    const Scaler *s = Scaler::of(root);
    return s ? s->scale() : 1.0;
}

void applyScaleNow(QWidget *root)
{
    if (Scaler *s = Scaler::of(root))
        s->apply();
}

void setDesignGeometry(QWidget *w, const QRect &designed)
{
    if (!w)
        return;
    if (Scaler *s = w->parentWidget() ? Scaler::of(w->parentWidget()) : nullptr)
        s->place(w, designed);
    else
        w->setGeometry(designed);
}

QSize designSize(const QWidget *root)
{
    const Scaler *s = Scaler::of(root);
    return s ? s->designSize() : root->size();
}

void fitWindow(QWidget *window, bool fullScreen)
{
    if (!window)
        return;
    QWidget *root = rootOf(window);
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    Scaler *scaler = Scaler::of(root);
    const QSize design = scaler ? scaler->designSize() : root->size();
    const QSize chrome = scaler ? scaler->chrome() : window->size() - root->size();
    if (design.isEmpty())
        return;

    if (fullScreen) {
        if (!(window->windowState() & Qt::WindowFullScreen))
            window->setProperty(kFrameProperty, QVariant::fromValue(frameOf(window)));
        if (!scaler)
            scaler = Scaler::make(root);
        const QRect area = screen->geometry();
        const QSize room = area.size() - chrome;
        const double s = qMin(double(room.width()) / design.width(), double(room.height()) / design.height());
        const QPoint offset((room.width() - scaled(design.width(), s)) / 2,
                            (room.height() - scaled(design.height(), s)) / 2);
        root->setMinimumSize(0, 0);
        root->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        scaler->set(s, offset);
        window->setGeometry(area.adjusted(0, 0, 0, 0));
        window->setWindowState(window->windowState() | Qt::WindowFullScreen);
        return;
    }

    const bool wasFullScreen = window->windowState() & Qt::WindowFullScreen;
    if (wasFullScreen)
        window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
    const QRect avail = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const int roomWidth = avail.width() - frame.left() - frame.right() - chrome.width();
    const int roomHeight = avail.height() - frame.top() - frame.bottom() - chrome.height();
    const double s = qMin(1.0, qMin(double(roomWidth) / design.width(), double(roomHeight) / design.height()));
    // A window that fits as designed, where it stands, is left as it is built.
    const QRect frameNow = window->geometry().marginsAdded(frame);
    if (s >= 1.0 && !scaler && !wasFullScreen && avail.contains(frameNow))
        return;
    if (s < 1.0 || scaler) {
        if (!scaler)
            scaler = Scaler::make(root);
        scaler->set(s, QPoint());
        const QSize size(scaled(design.width(), s), scaled(design.height(), s));
        root->setFixedSize(size);
        if (window != root)
            window->setFixedSize(size + chrome);
    }
    placeCentred(window, screen, wasFullScreen);
}

void placeCentred(QWidget *window, QScreen *screen, bool outOfFullScreen)
{
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    // Centred in the available area, the frame wholly inside it.
    const QSize outer = window->size().grownBy(frame);
    QPoint topLeft = avail.center() - QPoint(outer.width() / 2, outer.height() / 2);
    topLeft.setX(qBound(avail.left(), topLeft.x(), qMax(avail.left(), avail.right() + 1 - outer.width())));
    topLeft.setY(qBound(avail.top(), topLeft.y(), qMax(avail.top(), avail.bottom() + 1 - outer.height())));
    // A window not shown yet is placed as a widget (it takes its place when
    // shown). A shown one by its own frame margins (the widget's may lag
    // behind); just out of full screen they are not known yet, nor is the
    // widget's frame: the client area is placed inside the frame it will
    // get back.
    QWindow *handle = window->windowHandle();
    if (!window->isVisible()) {
        if (window->screen() != screen)
            window->setScreen(screen);
        window->move(topLeft);
    } else if (handle && !handle->frameMargins().isNull()) {
        handle->setFramePosition(topLeft);
    } else if (outOfFullScreen || window->property(kFrameProperty).isValid()) {
        window->setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), window->size()));
    } else {
        window->move(topLeft);
    }
}

QSize roomOnScreen(QWidget *window, QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QMargins frame = window ? frameOf(window) : QMargins();
    return screen->availableGeometry().size().shrunkBy(frame);
}

void markFullScreenPage(QWidget *window)
{
    window->setProperty("quillaroFullScreenPage", true);
}

bool isFullScreenPage(const QWidget *window)
{
    return window && window->property("quillaroFullScreenPage").toBool();
}

} // namespace quillaro::ui

