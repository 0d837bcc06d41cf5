#pragma once
// What the teacher's class overview and progress chart share: the colour of
// a pupil's standing on a level, and the opening of a pupil's chart.

#include "core/ChartModule.h"
#include "records/ClassResults.h"

#include <QColor>
#include <QString>

namespace quillaro {

// The background of a level's cell in the class overview, by the best score:
// green from 90, orange from 50 to 89, red below 50; no colour (an invalid
// one) when the pupil has not played the level.
QColor standingColour(const LevelStanding &standing);

// What the progress chart of a pupil shows (its colours aside): the title
// "Progrès de Léa (CM1)", one point per result in the order obtained, the
// days named along the axis.
ProgressChartData progressChartData(const QString &pupilName, const QString &className,
                                    QList<ResultEntry> entries);

// Shows the progress chart of that pupil ("frmProgrèsElève"), replacing the
// chart of another pupil. From the first page's menu it blocks the first
// page while it is open; from the class overview the overview already does.
void showProgressOf(const QString &pupilName, bool blocksFirstPage);

} // namespace quillaro
