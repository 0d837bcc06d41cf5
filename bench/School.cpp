/*
 * Writes the benchmark's school once per process and gives the helpers that name its classes and
 * pupils, list a class's files and select a pupil for the teacher; the names built here must match
 * those makeSchool wrote.
 */
#include "School.h"

#include "BenchFiles.h"

#include "app/StartPages.h"
#include "core/Shell.h"
#include "core/TeacherLock.h"
#include "records/ResultStore.h"

#include <QLabel>

using namespace quillaro;

namespace bench {

QString schoolClass(int c)
{
    // Zero-padded to two digits, so class 7 gives "Classe 07".
    return QStringLiteral("Classe %1").arg(c, 2, 10, QLatin1Char('0'));
}

QString schoolPupil(int c, int p)
{
    return QStringLiteral("Élève %1-%2").arg(c, 2, 10, QLatin1Char('0')).arg(p, 2, 10, QLatin1Char('0'));
}

void makeSchool()
{
    // A second call in the same process returns here without rewriting any file.
    static bool made = false;
    if (made)
        return;
    made = true;
    // Built once and written unchanged for every pupil.
    const QByteArray results = records(pupilRecords);
    QStringList classes;
    for (int c = 1; c <= schoolClasses; ++c) {
        classes << schoolClass(c);
        QStringList pupils;
        for (int p = 1; p <= classPupils; ++p) {
            pupils << schoolPupil(c, p);
            writeBytes(ResultStore::resultsFileName(pupils.last()), results);
        }
        ResultStore::savePupilNames(classes.last(), pupils);
    }
    ResultStore::saveClassNames(classes);
}

QStringList classFiles(int c)
{
    QStringList files{ResultStore::pupilListFileName(schoolClass(c))};
    for (int p = 1; p <= classPupils; ++p)
        files << ResultStore::resultsFileName(schoolPupil(c, p));
    return files;
}

void chooseForTeacher(int c, int p)
{
    Shell::firstPage()->classLabel()->setText(schoolClass(c));
    Shell::firstPage()->pupilLabel()->setText(schoolPupil(c, p));
    // Sets the labels first, then gives the teacher's password.
    TeacherLock::unlock();
}

} // namespace bench
