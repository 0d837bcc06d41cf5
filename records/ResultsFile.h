#pragma once
// A pupil's results file "<pupil>.txt": one result line per finished run,
// each followed by an empty line. Appended to under its lock; read only
// through the stream of whole records (records/ResultsStream.h).

#include "records/ResultLine.h"
#include "records/ResultsStream.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace quillaro::ResultStore {

QString resultsFileName(const QString &pupilName);    // pupil + ".txt"

// Appends the line and an empty line in one write under the file's lock,
// and has them on the disk before it answers true. On failure the file is
// cut back to the size it had under that lock; false, with a reason.
bool appendResult(const QString &pupilName, const ResultRecord &record, QString *error = nullptr);
bool hasResults(const QString &pupilName);
// The whole file as it is (every line, damaged or not): for tests and
// checks only; the program's readers use forEachResultLine() below.
QString readResultsText(const QString &pupilName);
QStringList readResultLines(const QString &pupilName);
// Calls `visit` with every line of the pupil's results file in file order
// (the empty lines between records included) until it answers false. False
// when there is no results file or the name cannot name one. Every reader
// of results goes through it or forEachResultEntry(): the file is read
// piece by piece, so memory stays small and time grows linearly whatever
// the file's size.
//
// Only whole records are visited: a line that is not a result line as
// formatResultLine() writes it (a line cut short, bytes of a damaged disk,
// NUL bytes, a line far too long) is left out, and so is an empty line that
// does not follow a visited record. The records around a damaged region
// are all visited.
bool forEachResultLine(const QString &pupilName, const std::function<bool(const QString &line)> &visit);
// The same records, read into their fields (no empty lines).
bool forEachResultEntry(const QString &pupilName, const std::function<bool(const ResultEntry &entry)> &visit);

// The latest records of a results file, as forEachResultLine() would visit
// them, read from the end of the file so that the time does not depend on
// the file's size.
LatestResults latestResultLines(const QString &pupilName, int maxRecords);

// True when no results file is left (deleted, or there was none).
bool deleteResults(const QString &pupilName);

} // namespace quillaro::ResultStore
