/*
 * Measures pupils' progress on the work a teacher assigns. countsFor() decides whether one result
 * run satisfies an Assignment. WorkTally counts qualifying runs per assignment and keeps just
 * enough dates to say when each was completed; readProgress() feeds it a pupil's parsed result
 * lines. levelWorks() folds progress into one mark per level, readClassProgress() counts pupils
 * and completions per assignment, and the remaining functions build the French texts.
 */
#include "records/ClassWork.h"

#include "records/ResultStore.h"

#include <algorithm>

namespace quillaro {

namespace {

// The tables a run was made with, one bit per table 1..9.
unsigned tablesOf(const ResultEntry &run)
{
    // Digit t sets bit t, and bit 0 is never used. For example, "3,7" gives 8 | 128 = 136;
    // characters other than 1 to 9 are ignored.
    unsigned bits = 0;
    for (const QChar c : run.tables)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            bits |= 1u << (c.unicode() - '0');
    return bits;
}

// "a", "a et b", "a, b et c".
QString listed(const QStringList &items)
{
    // Zero items give "" and one item gives itself. For example, ["2","3","5"] gives "2, 3 et 5".
    if (items.size() <= 1)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") + items.last();
}

} // namespace

bool countsFor(const Assignment &assignment, const ResultEntry &run)
{
    // A run counts only on the same level, with a score at least the required one, and a valid
    // date on or after since.
    if (run.level != assignment.level || run.score < assignment.score || !run.date.isValid()
        || run.date < assignment.since)
        return false;
    // No tables in the assignment means runs on any tables count.
    if (assignment.tables.isEmpty())
        return true;
    const unsigned chosen = tablesOf(run);
    // Every assigned table must be among the run's, and extra tables are allowed. For example,
    // assignment {3,7} accepts "3,7,8" but rejects "3".
    for (int table : assignment.tables)
        if (!(chosen & (1u << table)))
            return false;
    return true;
}

// Both per-assignment lists are indexed like m_assignments: counts start at 0 and date lists start
// empty.
WorkTally::WorkTally(const QList<Assignment> &assignments)
    : m_assignments(assignments), m_succeeded(assignments.size(), 0), m_earliest(assignments.size())
{
}

void WorkTally::add(const ResultEntry &run)
{
    for (qsizetype i = 0; i < m_assignments.size(); ++i) {
        const Assignment &a = m_assignments[i];
        if (!countsFor(a, run))
            continue;
        ++m_succeeded[i];
        std::vector<QDate> &earliest = m_earliest[i];
        // upper_bound keeps the list ascending, so the order runs arrive in does not matter.
        // Trimming to max(runs, 1) keeps only the earliest dates. For example, with runs 2 and
        // dates on days 5, 2 and 9, the list ends as days 2 and 5.
        earliest.insert(std::upper_bound(earliest.begin(), earliest.end(), run.date), run.date);
        if (earliest.size() > size_t(std::max(a.runs, 1)))
            earliest.pop_back();
    }
}

QList<WorkProgress> WorkTally::progress() const
{
    QList<WorkProgress> progress;
    progress.reserve(m_assignments.size());
    for (qsizetype i = 0; i < m_assignments.size(); ++i) {
        WorkProgress p;
        p.succeeded = m_succeeded[i];
        // back() is then the date of the runs-th qualifying run, the day the work was completed;
        // day 5 in the example above.
        if (m_succeeded[i] >= m_assignments[i].runs && !m_earliest[i].empty())
            p.doneOn = m_earliest[i].back();
        progress << p;
    }
    return progress;
}

QList<WorkProgress> readProgress(const QString &pupilName, const QList<Assignment> &assignments)
{
    WorkTally tally(assignments);
    // With no assignments the results file is not read at all, and progress() returns an empty
    // list.
    if (!assignments.isEmpty()) {
        ResultStore::forEachResultLine(pupilName, [&tally](const QString &line) {
            // Lines that do not parse are skipped; the callback returns true so every line is
            // read.
            if (const std::optional<ResultEntry> run = parseResultLine(line))
                tally.add(*run);
            return true;
        });
    }
    return tally.progress();
}

LevelWorks levelWorks(const QString &pupilName, const QList<Assignment> &assignments,
                      const QList<WorkProgress> &progress, const QDate &today)
{
    LevelWorks works{};
    for (qsizetype i = 0; i < assignments.size() && i < progress.size(); ++i) {
        const Assignment &a = assignments[i];
        // Assignments for other pupils, or with a level outside 1..kLevelCount, leave works
        // unchanged.
        if (!a.isFor(pupilName) || a.level < 1 || a.level > kLevelCount)
            continue;
        LevelWork &work = works[size_t(a.level)];
        const WorkProgress &p = progress[i];
        if (!p.done()) {
            if (work.mark != WorkMark::ToDo)
                work = {WorkMark::ToDo, std::min(p.succeeded, a.runs), a.runs};
        } else if (work.mark == WorkMark::None && p.doneOn >= today) {
            work.mark = WorkMark::DoneToday;
        }
    }
    return works;
}

LevelWorks readLevelWorks(const QString &className, const QString &pupilName, const QDate &today)
{
    if (className.isEmpty() || pupilName.isEmpty())
        return {};
    // The list is filtered to this pupil before reading, so the tally counts only the pupil's own
    // work.
    QList<Assignment> assignments = ClassWorkFile::load(className);
    assignments.removeIf([&pupilName](const Assignment &a) { return !a.isFor(pupilName); });
    return levelWorks(pupilName, assignments, readProgress(pupilName, assignments), today);
}

namespace {
QString runsText(int succeeded, int runs)
{
    return QStringLiteral("%1 sur %2 séries réussies").arg(succeeded).arg(runs);
}
} // namespace

QString progressText(const Assignment &assignment, const WorkProgress &progress)
{
    // succeeded is capped at runs, so extra successes never show as "4 sur 3".
    return progress.done() ? QStringLiteral("fait")
                           : runsText(std::min(progress.succeeded, assignment.runs), assignment.runs);
}

QString levelWorkText(const LevelWork &work)
{
    switch (work.mark) {
    case WorkMark::ToDo:
        return QStringLiteral("Travail demandé : ") + runsText(work.succeeded, work.runs);
    case WorkMark::DoneToday:
        return QStringLiteral("Travail fait");
    case WorkMark::None:
        break;
    }
    // WorkMark::None yields an empty string.
    return {};
}

QList<ClassProgress> readClassProgress(const QString &className, const QList<Assignment> &assignments)
{
    // One count per assignment at the same index; with no assignments no pupil's file is read.
    QList<ClassProgress> counts(assignments.size());
    if (assignments.isEmpty())
        return counts;
    QStringList pupils = ResultStore::loadPupilNames(className);
    // Pupils named in an assignment but missing from the class list are added, so their work is
    // counted too.
    for (const Assignment &a : assignments)
        for (const QString &name : a.pupils)
            if (!pupils.contains(name))
                pupils << name;
    for (const QString &pupil : std::as_const(pupils)) {
        // Only the work asked of this pupil is tallied.
        QList<Assignment> own;
        // index[k] is the position in assignments of own[k], so the counts land on the right
        // assignment.
        QList<qsizetype> index;
        for (qsizetype i = 0; i < assignments.size(); ++i) {
            if (assignments[i].isFor(pupil)) {
                own << assignments[i];
                index << i;
            }
        }
        const QList<WorkProgress> progress = readProgress(pupil, own);
        for (qsizetype k = 0; k < own.size(); ++k) {
            ClassProgress &count = counts[index[k]];
            ++count.pupils;
            if (progress[k].done())
                ++count.done;
        }
    }
    return counts;
}

QString tablesText(const QList<int> &tables)
{
    QStringList numbers;
    for (int t : tables)
        numbers << QString::number(t);
    // No tables yields an empty string, which describeWork takes as a signal to leave out the
    // tables part.
    if (numbers.isEmpty())
        return {};
    return (numbers.size() == 1 ? QStringLiteral("table ") : QStringLiteral("tables ")) + listed(numbers);
}

QString pupilsText(const QStringList &pupils)
{
    return pupils.isEmpty() ? QStringLiteral("toute la classe") : listed(pupils);
}

QString describeWork(const Assignment &a)
{
    QString text = QStringLiteral("Niveau %1").arg(a.level);
    const QString tables = tablesText(a.tables);
    if (!tables.isEmpty())
        text += QStringLiteral(", ") + tables;
    // For example, level 4 with tables {2,5}, 3 runs and score 80 gives "Niveau 4, tables 2 et 5 :
    // 3 séries à 80 ou plus, depuis le " followed by since as dd/MM/yyyy; the "s" is dropped when
    // runs is 1.
    text += QStringLiteral(" : %1 série%2 à %3 ou plus, depuis le %4")
                .arg(a.runs)
                .arg(a.runs > 1 ? QStringLiteral("s") : QString())
                .arg(a.score)
                .arg(a.since.toString(QStringLiteral("dd/MM/yyyy")));
    return text;
}

} // namespace quillaro
