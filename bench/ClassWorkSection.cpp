// The class's work and the products to review: the marks beside the level
// buttons of the first start page and the counts of frmTravail over a class
// of 30 pupils with 300 results each, against reading the same bytes; the
// due list of frmRevoir over a mistakes record of 10,000 lines, against
// reading it.

#include "BenchFiles.h"
#include "BenchTable.h"
#include "BenchWindows.h"
#include "School.h"

#include "app/StartPages.h"
#include "core/Shell.h"
#include "records/ClassWork.h"
#include "records/Mistakes.h"
#include "records/ResultStore.h"
#include "records/ReviewSchedule.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>

namespace {

using namespace bench;
using namespace quillaro;

constexpr Goal tenthOfASecond{Goal::Below, 100};

// Work on every level of the first page and a few of the second, two
// pieces for two pupils only, all set before the school's results.
QList<Assignment> classWork(int c)
{
    QList<Assignment> work;
    const QDate since(2007, 1, 1);
    for (int level = 1; level <= 14; level += 2)
        work << Assignment{level, level <= 2 ? QList<int>() : QList<int>{7}, 1 + level % 4, 60, since, {}};
    work << Assignment{4, {2, 7}, 10, 100, since, {schoolPupil(c, 1), schoolPupil(c, 2)}};
    work << Assignment{6, {3, 7}, 3, 80, since, {schoolPupil(c, 1), schoolPupil(c, 3)}};
    return work;
}

// A record of `count` lines of the drill and of the tables levels, two in
// three right, spread over the last hundred days.
QByteArray reviewLines(int count)
{
    QByteArray bytes = MistakeStore::header().toUtf8() + "\r\n";
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < count; ++i) {
        MistakeEntry e;
        e.when = now.addSecs(-qint64(count - i) * 864); // oldest first
        e.level = i % 3 ? QStringLiteral("4") : QStringLiteral("table");
        const int a = 2 + i % 8, b = 2 + (i / 8) % 8;
        e.product = QStringLiteral("%1x%2").arg(a).arg(b);
        e.right = i % 3 != 0;
        if (!e.right)
            e.codes = QStringList{QStringLiteral("table:%1x%2").arg(std::min(a, b)).arg(std::max(a, b))};
        bytes += MistakeStore::formatLine(e).toUtf8() + "\r\n";
    }
    return bytes;
}

template<class F>
double timed(F &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return msSince(timer);
}

void benchClassWork()
{
    showFirstStartPage();
    makeSchool();
    constexpr int runs = 11;
    constexpr int c = 21; // a class of the school
    const QString className = schoolClass(c);
    for (const Assignment &a : classWork(c))
        ClassWorkFile::add(className, a);
    const QString workFile = ClassWorkFile::fileName(className);

    // The marks of the first page for one pupil.
    {
        QList<double> mine, base;
        chooseForTeacher(c, 1);
        StartPage *page = Shell::firstPage();
        for (int run = 0; run < runs; ++run) {
            base << plainRead({workFile, ResultStore::resultsFileName(schoolPupil(c, 1))});
            mine << timed([page] { page->refreshWorkMarks(); });
        }
        addRow({QStringLiteral("Marques du travail, première page (300 résultats)"), median(mine), median(base),
                QStringLiteral("ms"), tenthOfASecond});
    }

    // How many pupils of the class have done each piece of work, as
    // frmTravail counts them, then the whole window.
    {
        QList<double> mine, base, window, windowBase;
        const QList<Assignment> work = ClassWorkFile::load(className);
        QStringList files = classFiles(c);
        files << workFile;
        for (int run = 0; run < runs; ++run) {
            base << plainRead(files);
            mine << timed([&] { readClassProgress(className, work); });
        }
        bool absent = false;
        for (int run = 0; run < 5 && !absent; ++run) {
            chooseForTeacher(c, 1);
            windowBase << plainRead(files);
            const auto opened = openFromMenu(QStringLiteral("mnuTravailClasse"), QStringLiteral("frmTravail"));
            absent = !opened;
            if (opened)
                window << *opened;
        }
        addRow({QStringLiteral("Travail de la classe, élèves qui ont fini (30 élèves)"), median(mine), median(base),
                QStringLiteral("ms"), tenthOfASecond});
        addRow({QStringLiteral("Fenêtre du travail de la classe (30 élèves)"), unlessAbsent(absent, median(window)),
                median(windowBase), QStringLiteral("ms"), tenthOfASecond});
    }

    // The products due today for a pupil whose record has 10,000 lines.
    {
        const QString pupil = schoolPupil(c, 4);
        QDir().mkpath(MistakeStore::folderName());
        writeBytes(MistakeStore::fileName(pupil), reviewLines(10000));
        QList<double> mine, base;
        for (int run = 0; run < runs; ++run) {
            base << plainRead({MistakeStore::fileName(pupil)});
            mine << timed([&] { ReviewSchedule::readPupil(pupil).due(QDate::currentDate(), 10); });
        }
        addRow({QStringLiteral("Produits à revoir du jour (10 000 lignes)"), median(mine), median(base),
                QStringLiteral("ms"), tenthOfASecond});
    }
}

const Section section{"travail", 85, benchClassWork};

} // namespace
