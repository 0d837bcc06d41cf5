// Appending one result to a file of 10,000 records (and of one record),
// against appending the same bytes with a plain file write; one change
// under the file's lock (a result appended and flushed to disk, a pupil
// added to a list of 30 read again under the lock) against the same change
// made without a lock, as the store made it before it locked (an
// unbuffered append; a list rewritten with QSaveFile).

#include "BenchFiles.h"
#include "BenchTable.h"

#include "records/RecordText.h"
#include "records/ResultStore.h"

#include <QFile>
#include <QSaveFile>

namespace {

using namespace bench;
using namespace quillaro;

void benchAppend()
{
    const ResultRecord record = appendedRecord();
    const QByteArray pair = records(1);
    writeBytes(QStringLiteral("Gros.txt"), records(10000));
    writeBytes(QStringLiteral("Brut.txt"), records(10000));
    writeBytes(QStringLiteral("Petit.txt"), pair);
    constexpr int runs = 201;
    QList<double> big, small, plain;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        ResultStore::appendResult(QStringLiteral("Gros"), record);
        big << double(timer.nsecsElapsed()) / 1e3;
        timer.restart();
        ResultStore::appendResult(QStringLiteral("Petit"), record);
        small << double(timer.nsecsElapsed()) / 1e3;
        timer.restart();
        QFile file(QStringLiteral("Brut.txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(pair);
        file.close();
        plain << double(timer.nsecsElapsed()) / 1e3;
    }
    addRow({QStringLiteral("Ajout d'un résultat, fichier de 10 000"), median(big), median(plain),
            QStringLiteral("µs")});
    addRow({QStringLiteral("Ajout d'un résultat, fichier de 1"), median(small), median(plain),
            QStringLiteral("µs")});
}

void benchLockedChanges()
{
    const ResultRecord record = appendedRecord();
    const QByteArray pair = records(1);
    writeBytes(QStringLiteral("Verrou.txt"), pair);
    writeBytes(QStringLiteral("Libre.txt"), pair);
    QStringList thirty;
    for (int i = 1; i <= 30; ++i)
        thirty << QStringLiteral("Élève %1").arg(i, 2, 10, QLatin1Char('0'));
    constexpr int runs = 101;
    QList<double> lockedAppend, plainAppend, lockedList, plainList;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        ResultStore::appendResult(QStringLiteral("Verrou"), record);
        lockedAppend << double(timer.nsecsElapsed()) / 1e3;
        timer.restart();
        QFile file(QStringLiteral("Libre.txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            file.write(pair);
        file.close();
        plainAppend << double(timer.nsecsElapsed()) / 1e3;

        const QString added = QStringLiteral("Nouvel élève %1").arg(run);
        writeBytes(QStringLiteral("ELEVESVerrou.txt"), RecordText::linesText(thirty));
        timer.restart();
        ResultStore::addPupilNames(QStringLiteral("Verrou"), {added});
        lockedList << double(timer.nsecsElapsed()) / 1e3;
        timer.restart();
        QSaveFile list(QStringLiteral("ELEVESLibre.txt"));
        if (list.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            list.write(RecordText::linesText(QStringList(thirty) << added));
            list.commit();
        }
        plainList << double(timer.nsecsElapsed()) / 1e3;
    }
    addRow({QStringLiteral("Ajout d'un résultat sous verrou, sur disque"), median(lockedAppend),
            median(plainAppend), QStringLiteral("µs")});
    addRow({QStringLiteral("Ajout d'un élève à une liste sous verrou"), median(lockedList), median(plainList),
            QStringLiteral("µs")});
}

const Section section{"ajout", 40, [] {
                          benchAppend();
                          benchLockedChanges();
                      }};

} // namespace
