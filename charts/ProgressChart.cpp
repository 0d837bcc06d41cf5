// The chart module: a pupil's scores over time, one line per level played,
// with the pass mark drawn across (see core/ChartModule.h).

#include "core/ChartModule.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFont>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <vector>

namespace {

using quillaro::ProgressChartData;

qreal dayPoint(const QDate &date)
{
    return qreal(date.startOfDay().toMSecsSinceEpoch());
}

// Times New Roman, or the metric-compatible face Debian has.
QFont timesFont(double points, bool bold)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("serif")});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QChart *progressChart(const ProgressChartData &data)
{
    auto *chart = new QChart;
    chart->setTitleFont(timesFont(14, true));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(timesFont(10, false));
    if (data.points.isEmpty()) {
        chart->setTitle(data.title + QStringLiteral(" : aucun résultat"));
        return chart;
    }
    chart->setTitle(data.title);

    std::vector<QLineSeries *> series(size_t(data.levelColours.size()) + 1, nullptr);
    QDate first = data.points.first().date, last = first;
    for (const ProgressChartData::Point &point : data.points) {
        if (point.level < 1 || point.level > data.levelColours.size())
            continue;
        QLineSeries *&line = series[size_t(point.level)];
        if (!line) {
            line = new QLineSeries;
            line->setName(QStringLiteral("Niveau %1").arg(point.level));
            line->setPointsVisible(true);
            line->setMarkerSize(8);
            line->setPen(QPen(data.levelColours[point.level - 1], 2));
        }
        line->append(dayPoint(point.date), point.score);
        first = std::min(first, point.date);
        last = std::max(last, point.date);
    }
    // A margin on both sides, so that the first and last points are not
    // cut by the axes (a single day still gets a readable width).
    const qint64 margin = std::max<qint64>(1, first.daysTo(last) / 20);
    first = first.addDays(-margin);
    last = last.addDays(margin);

    auto *dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("dd/MM/yyyy"));
    dates->setTitleText(QStringLiteral("Date"));
    dates->setRange(first.startOfDay(), last.startOfDay());
    dates->setTickCount(int(std::min<qint64>(6, first.daysTo(last) + 1)));
    auto *scores = new QValueAxis;
    scores->setRange(0, 100);
    scores->setTickCount(11);
    scores->setLabelFormat(QStringLiteral("%d"));
    scores->setTitleText(QStringLiteral("Score sur 100"));
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(scores, Qt::AlignLeft);

    auto *pass = new QLineSeries;
    pass->setName(QStringLiteral("Réussite : %1").arg(data.passScore));
    pass->setPen(QPen(Qt::darkGreen, 2, Qt::DashLine));
    pass->append(dayPoint(first), data.passScore);
    pass->append(dayPoint(last), data.passScore);
    for (QLineSeries *line : series) {
        if (!line)
            continue;
        chart->addSeries(line);
        line->attachAxis(dates);
        line->attachAxis(scores);
    }
    chart->addSeries(pass);
    pass->attachAxis(dates);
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
