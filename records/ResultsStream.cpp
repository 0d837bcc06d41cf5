#include "records/ResultsStream.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace quillaro::ResultsStream {

namespace {

// Results files are read in pieces of this size.
constexpr qint64 kPieceSize = 64 * 1024;
// No whole result line is longer (they are under 70 bytes); a longer line
// is damage and is not kept in memory.
constexpr qsizetype kLongestLine = 160;

// The whole record a line ends with: the line itself, or, after damage,
// the longest whole record at its end; nothing (a null view) otherwise.
QByteArrayView wholeRecordIn(QByteArrayView line, ResultLineFields &fields)
{
    for (qsizetype k = 0; k + 3 < line.size(); ++k) {
        if (line[k] != ' ')
            continue;
        if (const auto read = readResultLine(line.sliced(k))) {
            fields = *read;
            return line.sliced(k);
        }
    }
    return {};
}

// Reads `size` bytes at `pos` into `piece`: a device may hand out fewer
// bytes than asked at each read.
bool readPiece(QIODevice &device, qint64 pos, qint64 size, QByteArray &piece)
{
    if (!device.seek(pos))
        return false;
    piece.resize(size);
    for (qint64 got = 0; got < size;) {
        const qint64 n = device.read(piece.data() + got, size - got);
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}

} // namespace

void visitRecords(QIODevice &device, qint64 from, const RecordVisit &visit)
{
    if (!device.seek(from))
        return;
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    QByteArray line;
    line.reserve(2 * kLongestLine);
    bool ended = true;  // no byte read since the last line end
    bool afterCr = false;
    bool afterRecord = false;
    ResultLineFields fields;
    // Ends the line whose last bytes are `text`; answers false when the
    // visit is to stop.
    const auto endLine = [&](QByteArrayView text) {
        bool go = true;
        if (text.isEmpty()) {
            if (afterRecord)
                go = visit({}, nullptr);
            afterRecord = false;
        } else if (const QByteArrayView record = wholeRecordIn(text, fields); !record.isNull()) {
            go = visit(record, &fields);
            afterRecord = true;
        } else {
            afterRecord = false;
        }
        line.clear();
        ended = true;
        return go;
    };
    for (;;) {
        const qint64 got = device.read(piece.data(), kPieceSize);
        if (got <= 0)
            break;
        const char *bytes = piece.constData();
        qsizetype i = 0;
        qsizetype lfAt = -1;  // the next LF from i (or got), found once for all the CRs before it
        while (i < got) {
            // The next line end: the next LF, or a CR before it.
            if (lfAt < i) {
                const auto *lf = static_cast<const char *>(std::memchr(bytes + i, '\n', size_t(got - i)));
                lfAt = lf ? lf - bytes : got;
            }
            const auto *cr = static_cast<const char *>(std::memchr(bytes + i, '\r', size_t(lfAt - i)));
            const qsizetype j = cr ? cr - bytes : lfAt;
            if (j < got && ended && j - i <= kLongestLine) {
                // A whole line inside the piece (most lines): judged where it is.
                const bool secondHalfOfCrLf = j == i && bytes[j] == '\n' && afterCr;
                afterCr = bytes[j] == '\r';
                if (!secondHalfOfCrLf && !endLine(QByteArrayView(bytes + i, j - i)))
                    return;
                i = j + 1;
                continue;
            }
            if (j > i) {
                afterCr = false;
                ended = false;
                // Keep the line's last kLongestLine bytes only.
                const qsizetype n = std::min<qsizetype>(j - i, kLongestLine);
                line.append(bytes + j - n, n);
                if (line.size() > kLongestLine)
                    line.remove(0, line.size() - kLongestLine);
            }
            if (j == got)
                break;
            const bool secondHalfOfCrLf = bytes[j] == '\n' && afterCr;
            afterCr = bytes[j] == '\r';
            if (!secondHalfOfCrLf && !endLine(line))
                return;
            i = j + 1;
        }
    }
    // A last line without its line end counts when it holds a whole record.
    if (!ended)
        endLine(line);
}

ResultStore::LatestResults latestRecords(QIODevice &device, int maxRecords)
{
    ResultStore::LatestResults latest;
    maxRecords = std::max(maxRecords, 1);

    // Walk back from the end, piece by piece, counting whole records until
    // one more than wanted is found (or the start): `start` is then where
    // the first record kept begins.
    qint64 start = 0;
    int found = 0;
    QByteArray line;  // the end of the line being put together backwards
    bool done = false;
    ResultLineFields fields;
    const auto prepend = [&](const char *bytes, qsizetype n) {
        // Keep the line's last kLongestLine bytes, as the stream does.
        const qsizetype kept = std::min(n, kLongestLine - line.size());
        if (kept > 0)
            line.prepend(bytes + n - kept, kept);
    };
    qint64 pos = device.size();
    qint64 lineEnd = pos;  // where the line being put together ends
    const auto judge = [&](qint64 lineStart) {
        if (const QByteArrayView record = wholeRecordIn(line, fields); !record.isNull()) {
            if (found == maxRecords) {
                latest.olderLeftOut = true;
                done = true;
            } else {
                ++found;
                start = std::max(lineStart, lineEnd - record.size());
            }
        }
        line.clear();
        lineEnd = lineStart - 1;
    };
    QByteArray piece;
    while (pos > 0 && !done) {
        const qint64 size = std::min<qint64>(kPieceSize, pos);
        pos -= size;
        if (!readPiece(device, pos, size, piece))
            return latest;
        const char *bytes = piece.constData();
        qsizetype end = piece.size();
        for (qsizetype i = end - 1; i >= 0 && !done; --i) {
            if (bytes[i] != '\r' && bytes[i] != '\n')
                continue;
            prepend(bytes + i + 1, end - i - 1);
            judge(pos + i + 1);
            end = i;
        }
        if (!done)
            prepend(bytes, end);
    }
    if (!done)
        judge(0);
    if (found == 0)
        return latest;

    // Read the kept records forwards, as every reader sees them, and stop
    // after the empty line that follows the last one.
    int seen = 0;
    visitRecords(device, start, [&](QByteArrayView record, const ResultLineFields *) {
        latest.lines.append(QString::fromLatin1(record));
        if (!record.isEmpty())
            ++seen;
        return !(seen == found && record.isEmpty());
    });
    return latest;
}

} // namespace quillaro::ResultsStream
