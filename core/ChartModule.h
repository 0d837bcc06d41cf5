#pragma once
// The interface between the program and its chart module (charts/), a
// small shared module that holds the chart library (Qt Charts) and draws a
// pupil's progress. The program does not link it: core/Platform loads it
// with QLibrary when a progress chart is first shown, so that a start,
// which shows no chart, loads no chart library.

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

namespace quillaro {

// What a progress chart shows: the pupil's scores, one line a level. Every
// result has a place of its own along the bottom axis, in the order the
// results were obtained, so that the results of one day stand side by
// side; the axis names the day of the results where it begins.
struct ProgressChartData
{
    struct Point
    {
        int level = 0;  // 1..levelColours.size()
        double x = 0;   // 1 for the first result, 2 for the next...
        int score = 0;  // 0..100
    };
    struct DateMark
    {
        double x = 0;   // the place of the day's first result
        QString text;   // "05/03/2007"
    };
    QString title;              // "Progrès de Léa (CM1)"; the chart adds " : aucun résultat" when empty
    QList<Point> points;        // in the order obtained
    QList<DateMark> dates;      // increasing places, far enough apart to be read
    QList<QColor> levelColours; // one a level
    int passScore = 90;         // drawn across, dashed
};

// The one function the module exports, by this name: makes the chart's
// view, a child of `parent`. Called on the interface thread.
using CreateProgressChart = QWidget *(*)(const ProgressChartData &data, QWidget *parent);
inline constexpr const char kCreateProgressChart[] = "quillaroCreateProgressChart";

} // namespace quillaro
