/*
 * Reads and writes the fixed-column lines of the results file. readResultLine checks a line's
 * bytes field by field and records where the date and the tables text start. resultEntry then
 * slices those texts out of the same bytes, so both calls must get the same line. parseResultLine
 * adapts a decoded line for the byte reader, and formatResultLine writes the layout the reader
 * accepts.
 */
#include "records/ResultLine.h"

#include <cstring>

namespace quillaro {

bool TableSelection::any() const
{
    // Only indexes 1 to 9 count; index 0 is never read.
    for (int t = 1; t <= 9; ++t)
        if (chosen[size_t(t)])
            return true;
    return false;
}

namespace {

// No whole result line is longer (they are under 70 bytes).
constexpr qsizetype kLongestLine = 160;

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Reads the digits at `i` (at most three, no leading zero but for "0"
// itself); answers their value, or -1 when there are none, or too many,
// or the value is above `max`.
int readNumber(const char *p, qsizetype n, qsizetype &i, int max)
{
    const qsizetype first = i;
    int value = 0;
    // A fourth digit is left in place, so the blanks that must follow it fail and a four-digit
    // number is refused. "05" is refused, and "0" is accepted.
    while (i < n && p[i] >= '0' && p[i] <= '9' && i - first < 3)
        value = value * 10 + (p[i++] - '0');
    if (i == first || (p[first] == '0' && i - first > 1) || value > max)
        return -1;
    return value;
}

// Whether exactly `count` blanks stand at `i` (no more); moves past them.
bool blanks(const char *p, qsizetype n, qsizetype &i, qsizetype count)
{
    static const char run[] = "              ";  // fourteen, the longest run
    // i + count must stay below n, so a non-blank character must follow the run. At "  7", count 2
    // succeeds, count 1 fails because a blank follows, and count 3 fails because the line ends.
    if (i + count >= n || std::memcmp(p + i, run, size_t(count)) != 0 || p[i + count] == ' ')
        return false;
    i += count;
    return true;
}

// The value of two digits, or -1.
int twoDigitsAt(const char *p)
{
    if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9')
        return -1;
    return (p[0] - '0') * 10 + (p[1] - '0');
}

bool tablesText(const char *p, qsizetype n, qsizetype i)
{
    static constexpr char all[] = "Toutes les tables";
    static constexpr char firstSix[] = "Tables de 1 \xE0 6";
    const qsizetype rest = n - i;
    if ((rest == sizeof all - 1 && std::memcmp(p + i, all, sizeof all - 1) == 0)
        || (rest == sizeof firstSix - 1 && std::memcmp(p + i, firstSix, sizeof firstSix - 1) == 0))
        return true;
    // Otherwise the rest must be pairs of a digit 1 to 9 and a blank, as formatResultLine writes
    // them: "2 5 7 " is accepted, while "2 5 7" has odd length and is not.
    if (rest % 2)
        return false;
    for (; i < n; i += 2)
        if (p[i] < '1' || p[i] > '9' || p[i + 1] != ' ')
            return false;
    return true;
}

} // namespace

std::optional<ResultLineFields> readResultLine(QByteArrayView line)
{
    const char *p = line.data();
    const qsizetype n = line.size();
    if (n > kLongestLine)
        return std::nullopt;
    ResultLineFields fields;
    qsizetype i = 0;
    if (!blanks(p, n, i, 3) || (fields.level = readNumber(p, n, i, kLevelCount)) < 1)
        return std::nullopt;
    // When 11 blanks fail, i is unchanged, so 10 are tried from the same place. Either width is
    // accepted whatever the score.
    if (!blanks(p, n, i, 11) && !blanks(p, n, i, 10))
        return std::nullopt;
    // n - i < 10 makes sure the ten date characters exist before twoDigitsAt reads them.
    if ((fields.score = readNumber(p, n, i, 100)) < 0 || !blanks(p, n, i, 14) || n - i < 10)
        return std::nullopt;
    const int day = twoDigitsAt(p + i);
    const int month = twoDigitsAt(p + i + 3);
    const int century = twoDigitsAt(p + i + 6);
    const int year = twoDigitsAt(p + i + 8);
    if (day < 0 || p[i + 2] != '/' || month < 0 || p[i + 5] != '/' || century < 0 || year < 0)
        return std::nullopt;
    // QDate refuses impossible days, such as day 31 of month 2, and the line is then refused.
    fields.date = QDate(century * 100 + year, month, day);
    if (!fields.date.isValid())
        return std::nullopt;
    fields.dateAt = i;
    i += 10;
    // The tables text must fill the rest of the line exactly.
    if (!blanks(p, n, i, 10) || !tablesText(p, n, i))
        return std::nullopt;
    fields.tablesAt = i;
    return fields;
}

ResultEntry resultEntry(QByteArrayView line, const ResultLineFields &fields)
{
    // A whole record holds digits, blanks, "/" and the letters of "Toutes
    // les tables" and "Tables de 1 à 6" only: its Windows-1252 bytes are
    // its Latin-1 bytes.
    return ResultEntry{fields.level, fields.score, fields.date,
                       QString::fromLatin1(line.sliced(fields.dateAt, 10)),
                       QString::fromLatin1(line.sliced(fields.tablesAt)).trimmed()};
}

std::optional<ResultEntry> parseResultLine(const QString &line)
{
    if (line.size() > kLongestLine)
        return std::nullopt;
    // Characters above 0xFF are refused so that toLatin1 loses nothing and gives exactly the bytes
    // readResultLine compares.
    for (const QChar c : line)
        if (c.unicode() > 0xFF)
            return std::nullopt;
    const QByteArray bytes = line.toLatin1();
    const auto fields = readResultLine(bytes);
    if (!fields)
        return std::nullopt;
    return resultEntry(bytes, *fields);
}

namespace ResultStore {

QString formatResultLine(const ResultRecord &record)
{
    QString line = QStringLiteral("   ") + QString::number(record.level);
    // Level 1 with score 100 gives "   1" plus 10 blanks plus "100". Level 3 with score 85 gives "
    // 3" plus 11 blanks plus "85".
    const bool tenBlanks = record.score == 100 && record.level != 2;
    line += QString(tenBlanks ? 10 : 11, QLatin1Char(' '));
    line += QString::number(record.score);
    line += QString(14, QLatin1Char(' '));
    line += twoDigits(record.date.day()) + QLatin1Char('/') + twoDigits(record.date.month())
            + QLatin1Char('/') + QStringLiteral("%1").arg(record.date.year(), 4, 10, QLatin1Char('0'));
    line += QString(10, QLatin1Char(' '));
    if (record.level == 1) {
        line += QStringLiteral("Toutes les tables");
    } else if (record.level == 2) {
        line += QStringLiteral("Tables de 1 à 6");
    } else {
        for (int t = 1; t <= 9; ++t)
            if (record.tables.has(t))
                line += QString::number(t) + QLatin1Char(' ');
    }
    return line;
}

QString levelKey(const QString &line)
{
    QString key;
    // Reads digits after the first three characters, whatever those are, up to the first
    // non-digit. "   12  ..." gives "12", and a line of three characters or fewer gives an empty
    // key.
    for (qsizetype i = 3; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        key += c;
    }
    return key;
}

bool isResultLine(const QString &line)
{
    return parseResultLine(line).has_value();
}

} // namespace ResultStore
} // namespace quillaro
