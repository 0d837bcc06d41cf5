// The readers of a results file on any bytes: the stream, forwards from
// the start or from any place, through a device that hands the bytes out
// in short pieces of varying sizes, and the latest records read from the
// end. Besides no crash, hang or undefined behaviour:
// - the stream visits exactly what a plain reading of the whole text
//   line by line finds: for each line, the whole record it ends with, and
//   an empty line only right after a record, however the bytes are cut;
// - every record visited has its fields in range, reads the same as text
//   and as bytes, has its level as its key, and a line written from its
//   fields as a level page writes them (a level from 3 on with one table
//   at least) reads back with the same fields;
// - the latest records read from the end are the end of the stream, and
//   say whether older records were left out.

#include "records/ResultStore.h"
#include "FuzzSupport.h"

#include <QBuffer>

#include <array>

using namespace quillaro;
using fuzzing::require;

namespace {

// No whole record is longer.
constexpr qsizetype kLongestRecord = 160;

// What the stream should visit from `from`: each line (a line end is CR LF,
// LF or a lone CR; a last line without one counts) gives the longest whole
// record at its end, and an empty line right after a record gives an
// empty visit.
QList<QByteArray> plainReading(QByteArrayView bytes)
{
    QList<QByteArray> visits;
    bool afterRecord = false;
    const auto endLine = [&](QByteArrayView line) {
        if (line.isEmpty()) {
            if (afterRecord)
                visits.append(QByteArray());
            afterRecord = false;
            return;
        }
        afterRecord = false;
        // A record begins with its leading blanks: no other place can hold one.
        for (qsizetype k = std::max<qsizetype>(0, line.size() - kLongestRecord); k < line.size(); ++k) {
            if (line[k] == ' ' && readResultLine(line.sliced(k))) {
                visits.append(line.sliced(k).toByteArray());
                afterRecord = true;
                return;
            }
        }
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        endLine(bytes.sliced(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        endLine(bytes.sliced(start));
    return visits;
}

QList<QByteArray> streamed(QIODevice &device, qint64 from)
{
    QList<QByteArray> visits;
    ResultsStream::visitRecords(device, from, [&visits](QByteArrayView record, const ResultLineFields *fields) {
        require(record.isEmpty() == !fields, "a record comes with its fields, an empty line without");
        visits.append(record.toByteArray());
        return true;
    });
    return visits;
}

void checkRecord(const QByteArray &record)
{
    const auto fields = readResultLine(record);
    require(fields.has_value(), "only whole records are visited");
    require(fields->level >= 1 && fields->level <= kLevelCount && fields->score >= 0 && fields->score <= 100
                && fields->date.isValid(),
            "a record's fields are in range");
    require(fields->dateAt >= 0 && fields->dateAt + 10 <= fields->tablesAt && fields->tablesAt <= record.size(),
            "a record's fields stand inside it");
    const ResultEntry entry = resultEntry(record, *fields);
    require(entry.level == fields->level && entry.score == fields->score && entry.date == fields->date
                && QDate::fromString(entry.dateText, QStringLiteral("dd/MM/yyyy")) == entry.date
                && entry.tables == entry.tables.trimmed(),
            "a record's texts are its fields");
    const QString text = QString::fromLatin1(record);
    const auto asText = parseResultLine(text);
    require(asText && asText->level == entry.level && asText->score == entry.score && asText->date == entry.date
                && asText->dateText == entry.dateText && asText->tables == entry.tables,
            "a record reads the same as text and as bytes");
    require(ResultStore::isResultLine(text) && ResultStore::levelKey(text) == QString::number(entry.level),
            "a record's key is its level");

    ResultRecord again{entry.level, entry.score, entry.date, {}};
    for (const QChar c : entry.tables)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            again.tables.chosen[size_t(c.digitValue())] = true;
    // The levels from 3 on write the tables chosen, one at least.
    if (entry.level <= 2 || again.tables.any()) {
        const auto rewritten = parseResultLine(ResultStore::formatResultLine(again));
        require(rewritten && rewritten->level == entry.level && rewritten->score == entry.score
                    && rewritten->date == entry.date,
                "a line written from a record's fields reads them back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzzing::bytesOf(data, size);
    const QByteArray copy = bytes.toByteArray();
    fuzzing::Draw draw(bytes);

    const QList<QByteArray> expected = plainReading(bytes);
    QBuffer whole;
    whole.setData(copy);
    whole.open(QIODevice::ReadOnly);
    require(streamed(whole, 0) == expected, "the stream visits what a plain reading finds");
    QList<qsizetype> recordAt;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (!expected.at(i).isEmpty()) {
            recordAt << i;
            checkRecord(expected.at(i));
        }
    }

    // One more reading an input, chosen by its bytes: each reading is the
    // costly part of a run, and every reading still meets a third of the
    // inputs.
    fuzzing::PiecewiseDevice pieces(bytes, draw);
    switch (draw.next(3)) {
    case 0:
        require(streamed(pieces, 0) == expected, "short reads change nothing");
        break;
    case 1: {
        const qint64 from = size ? draw.next(uint32_t(size)) : 0;
        require(streamed(pieces, from) == plainReading(bytes.sliced(from)), "the stream from any place");
        break;
    }
    default: {
        QStringList lines;
        for (const QByteArray &visit : expected)
            lines << QString::fromLatin1(visit);
        const int wanted = std::array{1, 2, 5}[draw.next(3)];
        const qsizetype first = recordAt.size() > wanted ? recordAt.at(recordAt.size() - wanted) : 0;
        for (QIODevice *device : {static_cast<QIODevice *>(&whole), static_cast<QIODevice *>(&pieces)}) {
            const ResultStore::LatestResults latest = ResultsStream::latestRecords(*device, wanted);
            require(latest.lines == lines.mid(first), "the latest records are the stream's end");
            require(latest.olderLeftOut == (recordAt.size() > wanted), "older records are said to be left out");
        }
        break;
    }
    }
    return 0;
}
