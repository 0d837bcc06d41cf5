// The chart module: a pupil's scores, one line per level played, each
// result at its own place along the bottom axis in the order obtained,
// with the pass mark drawn across (see core/ChartModule.h).

#include "core/ChartModule.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

using quillaro::ProgressChartData;

// Times New Roman, or the metric-compatible face Debian has.
QFont timesFont(double points, bool bold)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("serif")});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The marks of the levels: a point shape and a line style each as well as a
// colour, so that a black and white print keeps the levels apart. Seven
// shapes, filled for levels 1 to 7 and hollow for levels 8 to 14, give
// each level its own mark; five line styles follow each other from level
// to level.
enum class Shape { Disc, Square, Triangle, Diamond, Star, Cross, TriangleDown };
constexpr Shape kShapes[] = {Shape::Disc, Shape::Square, Shape::Triangle,    Shape::Diamond,
                             Shape::Star, Shape::Cross,  Shape::TriangleDown};
constexpr Qt::PenStyle kLines[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
constexpr qreal kMarkerSize = 11;

QPainterPath shapePath(Shape shape, qreal size)
{
    QPainterPath path;
    const qreal m = size * 0.12, s = size - 2 * m, c = size / 2;
    switch (shape) {
    case Shape::Disc:
        path.addEllipse(QRectF(m, m, s, s));
        break;
    case Shape::Square:
        path.addRect(QRectF(m * 1.5, m * 1.5, s - m, s - m));
        break;
    case Shape::Triangle:
        path.moveTo(c, m);
        path.lineTo(size - m, size - m);
        path.lineTo(m, size - m);
        path.closeSubpath();
        break;
    case Shape::TriangleDown:
        path.moveTo(m, m);
        path.lineTo(size - m, m);
        path.lineTo(c, size - m);
        path.closeSubpath();
        break;
    case Shape::Diamond:
        path.moveTo(c, m);
        path.lineTo(size - m, c);
        path.lineTo(c, size - m);
        path.lineTo(m, c);
        path.closeSubpath();
        break;
    case Shape::Star:
        for (int k = 0; k < 10; ++k) {
            const qreal r = (k % 2 ? 0.45 : 1.0) * s / 2;
            const qreal a = -M_PI / 2 + k * M_PI / 5;
            const QPointF p(c + r * std::cos(a), c + r * std::sin(a));
            k ? path.lineTo(p) : path.moveTo(p);
        }
        path.closeSubpath();
        break;
    case Shape::Cross: {
        const qreal w = s / 3;
        path.addRect(QRectF(c - w / 2, m, w, s));
        path.addRect(QRectF(m, c - w / 2, s, w));
        path.setFillRule(Qt::WindingFill);
        path = path.simplified();
        break;
    }
    }
    return path;
}

// The mark drawn at each point of a level, and in the legend: its shape
// filled with the level's colour and outlined in black, or hollow (white,
// a thick outline of the colour), drawn large so that a print stays sharp.
QImage markerImage(Shape shape, bool hollow, const QColor &colour)
{
    constexpr int kSide = 64;
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(hollow ? QPen(colour, kSide / 7.0) : QPen(Qt::black, kSide / 14.0));
    p.setBrush(hollow ? QColor(Qt::white) : colour);
    p.drawPath(shapePath(shape, kSide));
    return image;
}

QChart *progressChart(const ProgressChartData &data)
{
    auto *chart = new QChart;
    chart->setTitleFont(timesFont(14, true));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(timesFont(10, false));
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    if (data.points.isEmpty()) {
        chart->setTitle(data.title + QStringLiteral(" : aucun résultat"));
        return chart;
    }
    chart->setTitle(data.title);

    std::vector<QLineSeries *> series(size_t(data.levelColours.size()) + 1, nullptr);
    qreal last = 1;
    for (const ProgressChartData::Point &point : data.points) {
        if (point.level < 1 || point.level > data.levelColours.size())
            continue;
        QLineSeries *&line = series[size_t(point.level)];
        if (!line) {
            const int k = point.level - 1;
            const QColor colour = data.levelColours[k];
            line = new QLineSeries;
            line->setName(QStringLiteral("Niveau %1").arg(point.level));
            line->setPen(QPen(colour, 2, kLines[k % std::size(kLines)]));
            line->setMarkerSize(kMarkerSize);
            const int shapes = int(std::size(kShapes));
            line->setLightMarker(markerImage(kShapes[k % shapes], k >= shapes, colour));
            line->setPointsVisible(true);
        }
        line->append(point.x, point.score);
        last = std::max(last, point.x);
    }

    // One place per result; the days named where they begin.
    auto *places = new QCategoryAxis;
    places->setRange(0.5, last + 0.5);
    places->setStartValue(0.5);
    places->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    places->setTitleText(QStringLiteral("Date (un point par résultat, dans l'ordre)"));
    for (const ProgressChartData::DateMark &mark : data.dates)
        places->append(mark.text, mark.x);
    auto *scores = new QValueAxis;
    scores->setRange(0, 100);
    scores->setTickCount(11);
    scores->setLabelFormat(QStringLiteral("%d"));
    scores->setTitleText(QStringLiteral("Score sur 100"));
    chart->addAxis(places, Qt::AlignBottom);
    chart->addAxis(scores, Qt::AlignLeft);

    auto *pass = new QLineSeries;
    pass->setName(QStringLiteral("Réussite : %1").arg(data.passScore));
    pass->setPen(QPen(Qt::darkGreen, 3, Qt::DashLine));
    pass->append(0.5, data.passScore);
    pass->append(last + 0.5, data.passScore);
    for (QLineSeries *line : series) {
        if (!line)
            continue;
        chart->addSeries(line);
        line->attachAxis(places);
        line->attachAxis(scores);
    }
    chart->addSeries(pass);
    pass->attachAxis(places);
    pass->attachAxis(scores);
    return chart;
}

} // namespace

extern "C" Q_DECL_EXPORT QWidget *quillaroCreateProgressChart(const ProgressChartData &data, QWidget *parent)
{
    auto *view = new QChartView(progressChart(data), parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}
