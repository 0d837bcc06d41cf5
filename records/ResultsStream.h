#pragma once
// The readers of a results file's bytes (a file, or any other device): in
// pieces from a place to the end, or from the end backwards. Only whole
// records (see readResultLine()) are seen: a damaged line is left out, and
// so is an empty line that does not follow a whole record. Only the end of
// the line being read is held in memory, whatever the file's size.

#include "records/ResultLine.h"

#include <QByteArrayView>
#include <QStringList>
#include <functional>

class QIODevice;

namespace quillaro {

namespace ResultStore {
// The latest records of a results file, as the stream would visit them
// (each record with the empty line after it).
struct LatestResults
{
    QStringList lines;
    bool olderLeftOut = false;  // the file holds older records than these
};
} // namespace ResultStore

namespace ResultsStream {

// Called with each whole record and its fields, or, for the empty line
// that follows a record, with an empty view and no fields. Answers false
// to stop.
using RecordVisit = std::function<bool(QByteArrayView record, const ResultLineFields *fields)>;

// Reads the device from `from` to its end in pieces and visits its whole
// records, each with the empty line that follows it. A line end is CR LF,
// LF or a lone CR. A line damaged at its start (a record cut short by a
// crash and appended to, NUL bytes of a disk error) still gives the whole
// record it ends with.
void visitRecords(QIODevice &device, qint64 from, const RecordVisit &visit);

// The latest `maxRecords` records, read from the end of the device so that
// the time does not depend on its size.
ResultStore::LatestResults latestRecords(QIODevice &device, int maxRecords);

} // namespace ResultsStream
} // namespace quillaro
