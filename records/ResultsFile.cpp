/*
 * Turns a pupil's name into the name of that pupil's results file, appends result lines to it
 * under its lock, and reads it back either as whole text or record by record through
 * ResultsStream. Every operation first derives the file name with resultsFileName(), which is
 * empty when pupilNameProblem() reports anything, so a bad name fails the operation before any
 * path is built. The two record visitors and latestResultLines() share openResults(), which opens
 * the file read-only and asks the server for its fresh attributes before the stream reads a byte.
 */
#include "records/ResultsFile.h"

#include "records/DataFolder.h"
#include "records/FileLock.h"
#include "records/NameRules.h"
#include "records/RecordText.h"
#include "records/ServerView.h"

#include <QFile>
#include <QFileInfo>

namespace quillaro::ResultStore {

namespace {

// False when the name is invalid, when the path is not a plain file, when opening fails, or when
// the fresh attributes cannot be read.
bool openResults(const QString &pupilName, QFile &file)
{
    const QString fileName = resultsFileName(pupilName);
    if (fileName.isEmpty())
        return false;
    const QString path = filePath(fileName);
    if (!QFileInfo(path).isFile())
        return false;
    file.setFileName(path);
    // Its size as the server holds it now, not as this computer last saw it.
    return file.open(QIODevice::ReadOnly) && ServerView::freshAttributes(file.handle()).has_value();
}

} // namespace

QString resultsFileName(const QString &pupilName)
{
    if (!pupilNameProblem(pupilName).isEmpty())
        return {};
    return pupilName + QStringLiteral(".txt");
}

bool appendResult(const QString &pupilName, const ResultRecord &record, QString *error)
{
    FileLock::startChange();
    const QString problem = pupilNameProblem(pupilName);
    QString reason = problem;
    if (problem.isEmpty()) {
        const QByteArray bytes = RecordText::encode(formatResultLine(record)) + "\r\n\r\n";
        // The lambda ignores both of its arguments and always yields the same bytes: the encoded
        // line, its CR LF, then a second CR LF that makes the empty line after the record.
        if (appendUnderLock(resultsFileName(pupilName), [&bytes](qint64, char) { return bytes; }, &reason)) {
            if (error)
                error->clear();
            return true;
        }
    }
    // The reason is the name problem or, when the name was fine, whatever appendUnderLock() left
    // in it.
    if (error)
        *error = QStringLiteral("Le résultat n'a pas été enregistré : ") + reason;
    return false;
}

bool hasResults(const QString &pupilName)
{
    const QString fileName = resultsFileName(pupilName);
    return !fileName.isEmpty() && QFileInfo(filePath(fileName)).isFile();
}

QString readResultsText(const QString &pupilName)
{
    const QString fileName = resultsFileName(pupilName);
    return fileName.isEmpty() ? QString() : RecordText::readText(filePath(fileName));
}

QStringList readResultLines(const QString &pupilName)
{
    return RecordText::splitLines(readResultsText(pupilName));
}

bool forEachResultLine(const QString &pupilName, const std::function<bool(const QString &line)> &visit)
{
    QFile file;
    if (!openResults(pupilName, file))
        return false;
    ResultsStream::visitRecords(file, 0, [&visit](QByteArrayView record, const ResultLineFields *) {
        // The empty view that follows a record becomes a null QString; record bytes are decoded as
        // Latin-1.
        return visit(record.isEmpty() ? QString() : QString::fromLatin1(record));
    });
    // True only means the file was opened; it stays true when `visit` stopped early.
    return true;
}

bool forEachResultEntry(const QString &pupilName, const std::function<bool(const ResultEntry &entry)> &visit)
{
    QFile file;
    if (!openResults(pupilName, file))
        return false;
    ResultsStream::visitRecords(file, 0, [&visit](QByteArrayView record, const ResultLineFields *fields) {
        // Empty lines come without fields and are passed over by answering true, so only records
        // reach `visit`.
        return !fields || visit(resultEntry(record, *fields));
    });
    return true;
}

LatestResults latestResultLines(const QString &pupilName, int maxRecords)
{
    QFile file;
    if (!openResults(pupilName, file))
        return {};
    // When the file cannot be opened, there are no lines and olderLeftOut is false.
    return ResultsStream::latestRecords(file, maxRecords);
}

bool deleteResults(const QString &pupilName)
{
    const QString fileName = resultsFileName(pupilName);
    return !fileName.isEmpty() && removeUnderLock(filePath(fileName));
}

} // namespace quillaro::ResultStore
