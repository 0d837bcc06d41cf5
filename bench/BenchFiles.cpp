/*
 * Builds the benchmark's input files and times the plain reads its rows are compared against.
 * records() turns generated ResultRecords into encoded text, each followed by a blank line, and
 * writeBytes() stores such bytes. plainRead() keeps every byte it reads, while readInPieces() only
 * counts them. Both time the whole span from the timer's start, which includes opening the files.
 */
#include "BenchFiles.h"

#include "BenchTable.h"

#include "records/RecordText.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

using namespace quillaro;

namespace bench {

QByteArray records(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        ResultRecord record;
        // Levels cycle from 1 to 14 and scores run through 0, 20, …, 100; for i = 1, 37 % 6 = 1
        // gives a score of 20.
        record.level = 1 + i % 14;
        record.score = (i * 37) % 6 * 20;
        record.date = QDate(2007, 1, 1).addDays(i % 365);
        // When i % 8 is 5, both writes set index 7, so that record has one table chosen instead of
        // two.
        record.tables.chosen[size_t(2 + i % 8)] = true;
        record.tables.chosen[7] = true;
        bytes += RecordText::encode(ResultStore::formatResultLine(record)) + "\r\n\r\n";
    }
    return bytes;
}

ResultRecord appendedRecord()
{
    ResultRecord record;
    record.level = 9;
    record.score = 84;
    record.date = QDate(2008, 6, 12);
    record.tables.chosen[3] = record.tables.chosen[8] = true;
    return record;
}

void writeBytes(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

double plainRead(const QStringList &files)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray all;
    for (const QString &name : files) {
        QFile file(name);
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    const double ms = msSince(timer);
    if (all.isEmpty())
        std::fprintf(stderr, "nothing read\n");
    return ms;
}

double readInPieces(const QString &name)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 got; (got = file.read(piece.data(), piece.size())) > 0;)
        total += got;
    // A shorter total means a read stopped early; the time is still returned.
    if (total != file.size())
        std::fprintf(stderr, "%s not read whole\n", qPrintable(name));
    return msSince(timer);
}

} // namespace bench
