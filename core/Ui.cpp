#include "core/Ui.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPalette>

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

void setColors(QWidget *w, const QColor &text, const QColor &background)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Text, text);
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        p.setColor(QPalette::Base, background);
        w->setAutoFillBackground(true);
    } else {
        w->setAutoFillBackground(false);
    }
    w->setPalette(p);
}

void setBackground(QWidget *w, const QColor &background)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setBordered(QLabel *label, bool border)
{
    label->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
    label->setLineWidth(1);
}

void fitToText(QLabel *label)
{
    label->adjustSize();
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top,
              int width, int height, const QFont &f, const LabelStyle &style)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(f);
    l->setTextFormat(Qt::PlainText);
    setColors(l, style.text, style.background);
    setBordered(l, style.border);
    l->setAlignment(style.align);
    l->setWordWrap(style.wrap && !style.autoSize);
    l->move(px(left), px(top));
    if (style.autoSize)
        l->adjustSize();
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
        QPen pen(m_color, m_lineWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        const int half = m_lineWidth / 2;
        p.drawRect(rect().adjusted(half, half, -half - (m_lineWidth % 2 ? 1 : 0),
                                   -half - (m_lineWidth % 2 ? 1 : 0)));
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

} // namespace quillaro::ui
