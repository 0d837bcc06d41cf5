/*
 * Builds one zip of a class's records through ZipLibrary and later deletes the archived records
 * from the data folder. members() lists what to take. write() adds each member (the export as
 * bytes from classResultsCsv, the rest as data-folder files), writes the zip and closes the
 * writer. It then reopens the zip with checkReadsBack and removes it if a name is missing or a
 * member does not read back whole. clearArchivedRecords() takes the members write() returned,
 * reopens the zip, and deletes each results or mistakes file only after a byte-for-byte comparison
 * done under that file's FileLock.
 */
#include "records/ClassArchive.h"

#include "records/ClassResults.h"
#include "records/ClassWorkFile.h"
#include "records/FileLock.h"
#include "records/Mistakes.h"
#include "records/ResultStore.h"
#include "records/ServerView.h"

#include <QFile>
#include <QFileInfo>

namespace quillaro::ClassArchive {

namespace {

// An empty name is rejected first, so a pupil without a results or mistakes name adds no member.
bool isFileInDataFolder(const QString &name)
{
    return !name.isEmpty() && QFileInfo(ResultStore::filePath(name)).isFile();
}

QString unreadable(const QString &path, const QString &detail)
{
    return QStringLiteral("l'archive « %1 » ne se relit pas entière (%2).").arg(path, detail);
}

// Opens the archive again and reads every member back whole.
QString checkReadsBack(const ZipLibrary &zip, const QString &path, const QList<Member> &members,
                       const std::function<void()> &progress)
{
    // An empty return means success; every failure returns a French sentence naming the archive.
    QString error;
    const std::unique_ptr<ZipReader> reader = zip.open(path, &error);
    if (!reader)
        return unreadable(path, error);
    QStringList expected;
    for (const Member &member : members)
        expected << member.name;
    QStringList found = reader->entries();
    // Both lists are sorted before comparing, so only the names count (repeats included), not the
    // order the zip lists them in.
    expected.sort();
    found.sort();
    if (found != expected)
        return unreadable(path, QStringLiteral("elle ne contient pas les fichiers écrits"));
    for (const Member &member : members) {
        // The callback runs once per piece read; it always returns true, so reading goes on to the
        // end. progress is called only when it is set.
        const bool whole = reader->read(member.name, [&progress](QByteArrayView) {
            if (progress)
                progress();
            return true;
        });
        if (!whole)
            return unreadable(path, QStringLiteral("le fichier « %1 » y est abîmé").arg(member.name));
    }
    return {};
}

// Whether the file at `path` holds, byte for byte, the archive's entry, as
// the file server holds it now (a view this computer kept of it could be
// shorter than what another computer appended).
bool sameAsArchived(ZipReader &reader, const QString &entry, const QString &path)
{
    // attributes.size is the file's size on the server at opening time.
    ServerView::Attributes attributes;
    QFile file;
    if (!ServerView::openFreshForReading(path, file, &attributes))
        return false;
    bool same = true;
    qint64 compared = 0;
    // Each archived piece is compared with the same number of bytes read next from the file. A
    // mismatch returns false and stops the read.
    const bool read = reader.read(entry, [&](QByteArrayView piece) {
        same = QByteArrayView(file.read(piece.size())) == piece;
        compared += piece.size();
        return same;
    });
    // All four must hold: the entry read whole, every piece matched, the total compared equals the
    // server size, and nothing follows. For example, if a 100-byte entry meets a 120-byte file,
    // 100 ≠ 120 and the file is kept.
    return read && same && compared == attributes.size && file.read(1).isEmpty();
}

} // namespace

// Same stem as classExportFileName, but with ".zip". when is formatted to the second, so two
// archives of one class made in the same second share a name.
QString fileName(const QString &className, const QDateTime &when)
{
    return QStringLiteral("Quillaro-") + className + QLatin1Char('-')
           + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".zip");
}

// Order is pupil list, work file, then per pupil in list order their results and their mistakes,
// then the export. The export's name is not a data-folder file; write() builds its bytes.
QList<Member> members(const QString &className, const QDateTime &when)
{
    QList<Member> found;
    if (!ResultStore::hasPupilList(className))
        return found;
    found << Member{ResultStore::pupilListFileName(className), Kind::PupilList};
    if (const QString work = ClassWorkFile::fileName(className); isFileInDataFolder(work))
        found << Member{work, Kind::Work};
    for (const QString &pupil : ResultStore::loadPupilNames(className)) {
        if (const QString results = ResultStore::resultsFileName(pupil); isFileInDataFolder(results))
            found << Member{results, Kind::Results};
        if (const QString mistakes = MistakeStore::fileName(pupil); isFileInDataFolder(mistakes))
            found << Member{mistakes, Kind::Mistakes};
    }
    found << Member{classExportFileName(className, when), Kind::Export};
    return found;
}

Written write(const ZipLibrary &zip, const QString &className, const QString &path, const QDateTime &when,
              const std::function<void()> &progress)
{
    Written written;
    const QList<Member> files = members(className, when);
    // No members means no pupil list: ok stays false, and no file is created at path.
    if (files.isEmpty()) {
        written.problem = QStringLiteral("la classe %1 n'a pas de liste d'élèves : il n'y a rien à archiver.")
                              .arg(className);
        return written;
    }
    // Records the French reason in written and returns a copy of it, so each failure below is a
    // single return.
    const auto notWritten = [&](const QString &detail) {
        written.problem = QStringLiteral("l'archive « %1 » n'a pas pu être écrite (dossier protégé ou disque "
                                         "plein ? %2).")
                              .arg(path, detail);
        return written;
    };
    QString error;
    std::unique_ptr<ZipWriter> writer = zip.create(path, &error);
    if (!writer)
        return notWritten(error);
    for (const Member &member : files) {
        // Only the export is added from memory, with when in seconds since the epoch as its third
        // argument. Every other member is added from its data-folder file's absolute path.
        const bool added =
            member.kind == Kind::Export
                ? writer->addBytes(member.name, classResultsCsv(className), when.toSecsSinceEpoch())
                : writer->addFile(member.name, QFileInfo(ResultStore::filePath(member.name)).absoluteFilePath());
        if (!added)
            return notWritten(writer->error());
    }
    if (!writer->write(progress))
        return notWritten(writer->error());
    // The writer is destroyed before checkReadsBack opens the same path for reading.
    writer.reset();
    written.problem = checkReadsBack(zip, path, files, progress);
    if (!written.problem.isEmpty()) {
        // The archive failed its read-back, so it is deleted and no partial archive stays at path.
        QFile::remove(path);
        return written;
    }
    written.ok = true;
    written.members = files;
    return written;
}

// If the archive cannot be opened, reader is null, and every results or mistakes file that still
// exists is listed as failed.
Cleared clearArchivedRecords(const ZipLibrary &zip, const QString &path, const QList<Member> &members)
{
    Cleared cleared;
    QString error;
    const std::unique_ptr<ZipReader> reader = zip.open(path, &error);
    for (const Member &member : members) {
        // Pupil list, work file and export are always kept.
        if (member.kind != Kind::Results && member.kind != Kind::Mistakes)
            continue;
        const QString file = ResultStore::filePath(member.name);
        if (!QFileInfo(file).isFile())
            continue;  // already gone
        // Compared and deleted under the file's lock: a result another
        // computer appends meanwhile is either in the comparison or waits.
        FileLock::startChange();
        const FileLock lock(file);
        if (!reader || !lock.allowsRemoval()) {
            cleared.failed << member.name;
            // |= keeps busy true once any file reported busy.
            cleared.busy |= ResultStore::lastChangeWasBusy();
        } else if (!sameAsArchived(*reader, member.name, file)) {
            cleared.changed << member.name;
        } else if (QFile::remove(file)) {
            cleared.deleted << member.name;
        } else {
            cleared.failed << member.name;
        }
    }
    return cleared;
}

} // namespace quillaro::ClassArchive
