// A class's year archived, for a class that worked a lot: 30 pupils with
// 10,000 records and a mistakes record of 10,000 lines each (about 60 MB).
// The archive (written with its CSV export, then read back whole) against
// compressing the same bytes with zlib and uncompressing them again, the
// least a checked zip file needs; the new
// year's deletion (each file compared with its copy in the archive, then
// deleted) against reading the files and uncompressing their copies.

#include "BenchFiles.h"
#include "BenchTable.h"

#include "core/Platform.h"
#include "records/ClassArchive.h"
#include "records/Mistakes.h"
#include "records/ResultStore.h"

#include <QDir>
#include <QFile>

namespace {

using namespace bench;
using namespace quillaro;

constexpr int runs = 3;
constexpr int pupils = 30;
constexpr int recordsEach = 10000;
const QString archivedClass = QStringLiteral("Archivée");

QString pupil(int p)
{
    return QStringLiteral("Archivé %1").arg(p, 2, 10, QLatin1Char('0'));
}

// The class's list, and each pupil's results and mistakes.
QStringList makeClass()
{
    QStringList names;
    for (int p = 1; p <= pupils; ++p)
        names << pupil(p);
    ResultStore::savePupilNames(archivedClass, names);
    QDir().mkpath(MistakeStore::folderName());
    const QByteArray results = records(recordsEach);
    QByteArray mistakes = MistakeStore::header().toUtf8() + "\r\n";
    for (int i = 0; i < recordsEach; ++i)
        mistakes += QStringLiteral("2026-03-05T09:%1:03;%2;%3x8;1;0;table:%3x8\r\n")
                        .arg(i % 60, 2, 10, QLatin1Char('0'))
                        .arg(1 + i % 14)
                        .arg(2 + i % 8)
                        .toUtf8();
    QStringList files{ResultStore::pupilListFileName(archivedClass)};
    for (const QString &name : std::as_const(names)) {
        writeBytes(ResultStore::resultsFileName(name), results);
        writeBytes(MistakeStore::fileName(name), mistakes);
        files << ResultStore::resultsFileName(name) << MistakeStore::fileName(name);
    }
    return files;
}

// Reads the files and compresses each with zlib; the compressed copies.
QList<QByteArray> compressed(const QStringList &files, double *ms)
{
    QElapsedTimer timer;
    timer.start();
    QList<QByteArray> copies;
    for (const QString &name : files) {
        QFile file(name);
        if (file.open(QIODevice::ReadOnly))
            copies << qCompress(file.readAll(), 6);
        // Checked as the archive is: uncompressed again.
        if (qUncompress(copies.last()).isEmpty())
            std::fprintf(stderr, "copy unreadable\n");
    }
    *ms = msSince(timer);
    return copies;
}

double readAndUncompress(const QStringList &files, const QList<QByteArray> &copies)
{
    QElapsedTimer timer;
    timer.start();
    qsizetype same = 0;
    for (qsizetype i = 0; i < files.size() && i < copies.size(); ++i) {
        QFile file(files[i]);
        if (file.open(QIODevice::ReadOnly))
            same += file.readAll() == qUncompress(copies[i]);
    }
    const double ms = msSince(timer);
    if (same != files.size())
        std::fprintf(stderr, "copies differ\n");
    return ms;
}

void benchArchive()
{
    const QStringList files = makeClass();
    const auto get = reinterpret_cast<GetZipLibrary>(Modules::resolve(QStringLiteral("quillaro_archive"), kGetZipLibrary));
    QList<double> written, compressing, cleared, comparing;
    for (int run = 0; run < runs && get; ++run) {
        double ms = 0;
        const QList<QByteArray> copies = compressed(files, &ms);
        compressing << ms;
        comparing << readAndUncompress(files, copies);

        const QString path = QDir::current().filePath(QStringLiteral("archive-%1.zip").arg(run));
        QElapsedTimer timer;
        timer.start();
        const ClassArchive::Written archive =
            ClassArchive::write(*get(), archivedClass, path, QDateTime::currentDateTime());
        written << msSince(timer);
        if (!archive.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(archive.problem));
            break;
        }
        timer.restart();
        const ClassArchive::Cleared gone = ClassArchive::clearArchivedRecords(*get(), path, archive.members);
        cleared << msSince(timer);
        if (gone.deleted.size() != 2 * pupils)
            std::fprintf(stderr, "%lld files deleted\n", qlonglong(gone.deleted.size()));
        QFile::remove(path);
        makeClass();
    }
    const bool absent = !get || written.size() < runs;
    addRow({QStringLiteral("Archive d'une classe (30 élèves, 60 Mo)"), unlessAbsent(absent, median(written)),
            median(compressing), QStringLiteral("ms"), Goal{Goal::RatioAtMost, 2.5}});
    addRow({QStringLiteral("Nouvelle année après l'archive (30 élèves)"), unlessAbsent(absent, median(cleared)),
            median(comparing), QStringLiteral("ms"), Goal{Goal::RatioAtMost, 2.5}});
}

const Section section{"archive", 35, benchArchive};

} // namespace
