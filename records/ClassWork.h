#pragma once
// How far each pupil has got with the class's work (records/ClassWorkFile.h),
// read from the results files, which stay the only record of it: a run
// counts for an assignment when it is of its level, dated on or after its
// day, scored at least its score, and its tables include every assigned
// table. An assignment is done once the pupil has as many such runs as it
// asks for.

#include "records/ClassWorkFile.h"
#include "records/ResultLine.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace quillaro {

// Whether one run counts for the assignment.
bool countsFor(const Assignment &assignment, const ResultEntry &run);

struct WorkProgress
{
    int succeeded = 0;  // the runs that count
    QDate doneOn;       // the day of the run that completed the work; invalid while not done
    bool done() const { return doneOn.isValid(); }
};

// One pupil's progress with each of the assignments, from the runs given in
// any order.
class WorkTally
{
public:
    explicit WorkTally(const QList<Assignment> &assignments);
    void add(const ResultEntry &run);
    QList<WorkProgress> progress() const;

private:
    QList<Assignment> m_assignments;
    QList<int> m_succeeded;
    // For each assignment, the earliest days of the runs that count, at
    // most as many as it asks for, in ascending order.
    QList<std::vector<QDate>> m_earliest;
};

// The pupil's progress with each assignment, the results file read once.
QList<WorkProgress> readProgress(const QString &pupilName, const QList<Assignment> &assignments);

// What a start page shows beside a level button for the pupil shown.
enum class WorkMark { None, ToDo, DoneToday };
struct LevelWork
{
    WorkMark mark = WorkMark::None;
    int succeeded = 0;  // of the first assignment not done yet (ToDo)
    int runs = 0;
};
using LevelWorks = std::array<LevelWork, kLevelCount + 1>;  // [0] unused

// A level is marked ToDo while one of the pupil's assignments of that
// level is not done, DoneToday when all are and one was completed today.
LevelWorks levelWorks(const QString &pupilName, const QList<Assignment> &assignments,
                      const QList<WorkProgress> &progress, const QDate &today);
// The class's work file and the pupil's results read once.
LevelWorks readLevelWorks(const QString &className, const QString &pupilName, const QDate &today);
// "Travail demandé : 1 sur 2 séries réussies", "Travail fait"; empty for None.
QString levelWorkText(const LevelWork &work);
// "1 sur 2 séries réussies", or "fait".
QString progressText(const Assignment &assignment, const WorkProgress &progress);

// How many of the pupils an assignment is for have done it.
struct ClassProgress
{
    int done = 0;
    int pupils = 0;
};
// For each assignment, over the class's pupil list (and the pupils it names),
// each results file read once.
QList<ClassProgress> readClassProgress(const QString &className, const QList<Assignment> &assignments);

// How an assignment reads in the lists: "Niveau 4, tables 6 et 7 : 2 séries
// à 90 ou plus, depuis le 05/03/2026".
QString describeWork(const Assignment &assignment);
// "tables 6 et 7", "table 3", "tables 2, 5 et 8"; empty for no table.
QString tablesText(const QList<int> &tables);
// "toute la classe", "Léa et Hugo".
QString pupilsText(const QStringList &pupils);

} // namespace quillaro
