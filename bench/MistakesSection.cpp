// The mistakes views over records of 10,000 lines (one pupil, and a class
// of 30 of the school), against reading the same bytes; appending one line
// to such a record, against a plain file write.

#include "BenchFiles.h"
#include "BenchTable.h"
#include "BenchWindows.h"
#include "School.h"

#include "records/Mistakes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

using namespace bench;
using namespace quillaro;

// Builds a header plus count entries, one minute apart going back from now, with levels cycling
// from 3 to 14. Every entry with i % 3 == 0 is wrong and carries three codes, and level 14 gets
// its own product text.
QByteArray mistakeLines(int count)
{
    QByteArray bytes = MistakeStore::header().toUtf8() + "\r\n";
    for (int i = 0; i < count; ++i) {
        MistakeEntry e;
        e.when = QDateTime::currentDateTime().addSecs(-60 * i);
        e.level = QString::number(3 + i % 12);
        e.product = e.level == QLatin1String("14") ? QStringLiteral("32,54x947") : QStringLiteral("347x86");
        e.attempt = 1 + i % 2;
        e.right = i % 3 != 0;
        if (!e.right)
            e.codes = QStringList{QStringLiteral("table:7x8"), QStringLiteral("retenue:centaines"),
                                  QStringLiteral("partiel:2")};
        bytes += MistakeStore::formatLine(e).toUtf8() + "\r\n";
    }
    return bytes;
}

void benchMistakes()
{
    showFirstStartPage();
    makeSchool();
    constexpr int runs = 5;
    constexpr int c = 12; // a class of the school
    const QByteArray lines = mistakeLines(10000);
    QDir().mkpath(MistakeStore::folderName());
    // Every pupil of the class gets the same 10,000-line record, so the class view reads
    // classPupils times the bytes of the pupil view.
    QStringList files;
    for (int p = 1; p <= classPupils; ++p) {
        files << MistakeStore::fileName(schoolPupil(c, p));
        writeBytes(files.last(), lines);
    }

    QList<double> pupil, pupilBase, klass, classBase;
    bool absent = false;
    // Before each window opens, the pupil is chosen again and that window's baseline is read. If
    // either window is missing, the loop stops and both rows print absent.
    for (int run = 0; run < runs && !absent; ++run) {
        chooseForTeacher(c, 1);
        pupilBase << plainRead({files.first()});
        const auto one = openFromMenu(QStringLiteral("mnuDifficultésElève"), QStringLiteral("frmDifficultés"));
        chooseForTeacher(c, 1);
        classBase << plainRead(files);
        const auto all = openFromMenu(QStringLiteral("mnuDifficultésClasse"), QStringLiteral("frmDifficultésClasse"));
        absent = !one || !all;
        if (!absent) {
            pupil << *one;
            klass << *all;
        }
    }
    // These rows have no goal, so they print no verdict and count toward neither total.
    addRow({QStringLiteral("Difficultés de l'élève (10 000 lignes)"), unlessAbsent(absent, median(pupil)),
            median(pupilBase), QStringLiteral("ms")});
    addRow({QStringLiteral("Difficultés de la classe (30 x 10 000 lignes)"), unlessAbsent(absent, median(klass)),
            median(classBase), QStringLiteral("ms")});

    MistakeEntry e;
    e.when = QDateTime::currentDateTime();
    e.level = QStringLiteral("9");
    e.product = QStringLiteral("347x6");
    e.right = false;
    e.codes = QStringList{QStringLiteral("retenue:dizaines")};
    const QByteArray line = MistakeStore::formatLine(e).toUtf8() + "\r\n";
    // Brut.csv, in the current folder, is the plain-write baseline and starts with the same 10,000
    // lines.
    writeBytes(QStringLiteral("Brut.csv"), lines);
    constexpr int appends = 201;
    QList<double> mine, plain;
    // Each of the 201 runs appends one line to pupil 2's record and one to Brut.csv, so both files
    // grow together. The nanoseconds are divided by 1000 to give microseconds.
    for (int run = 0; run < appends; ++run) {
        QElapsedTimer timer;
        timer.start();
        MistakeStore::append(schoolPupil(c, 2), e);
        mine << double(timer.nsecsElapsed()) / 1e3;
        timer.restart();
        QFile file(QStringLiteral("Brut.csv"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(line);
        // The close falls inside the timed span, so the baseline includes flushing the line.
        file.close();
        plain << double(timer.nsecsElapsed()) / 1e3;
    }
    addRow({QStringLiteral("Ajout d'une ligne de difficultés, fichier de 10 000"), median(mine), median(plain),
            QStringLiteral("µs")});
}

const Section section{"difficultes", 70, benchMistakes};

} // namespace
