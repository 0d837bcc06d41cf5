#include "records/ResultLine.h"

#include "records/ResultStore.h"

#include <QDateTime>

namespace quillaro {

namespace {
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

void skipBlanks(const QString &line, qsizetype &i)
{
    while (i < line.size() && isBlank(line.at(i)))
        ++i;
}

// A whole number of 1 to `maxDigits` digits at i, or -1.
int readNumber(const QString &line, qsizetype &i, int maxDigits)
{
    int value = 0;
    int digits = 0;
    while (i < line.size() && line.at(i).isDigit() && line.at(i).unicode() < 0x80) {
        if (++digits > maxDigits)
            return -1;
        value = value * 10 + (line.at(i).unicode() - '0');
        ++i;
    }
    return digits ? value : -1;
}
} // namespace

std::optional<ResultEntry> parseResultLine(const QString &line)
{
    qsizetype i = 0;
    skipBlanks(line, i);
    ResultEntry entry;
    entry.level = readNumber(line, i, 2);
    if (entry.level < 1 || entry.level > kLevelCount || i >= line.size() || !isBlank(line.at(i)))
        return std::nullopt;
    skipBlanks(line, i);
    entry.score = readNumber(line, i, 3);
    if (entry.score < 0 || entry.score > 100 || i >= line.size() || !isBlank(line.at(i)))
        return std::nullopt;
    skipBlanks(line, i);
    // dd/MM/yyyy, read by hand: a format parser per line would cost more
    // than the rest of the reading.
    const qsizetype dateStart = i;
    const int day = readNumber(line, i, 2);
    if (i - dateStart != 2 || i >= line.size() || line.at(i) != QLatin1Char('/'))
        return std::nullopt;
    const int month = readNumber(line, ++i, 2);
    if (i - dateStart != 5 || i >= line.size() || line.at(i) != QLatin1Char('/'))
        return std::nullopt;
    const int year = readNumber(line, ++i, 4);
    if (i - dateStart != 10 || day < 0 || month < 0 || year < 0)
        return std::nullopt;
    entry.date = QDate(year, month, day);
    if (!entry.date.isValid())
        return std::nullopt;
    entry.dateText = line.mid(dateStart, 10);
    if (i < line.size() && !isBlank(line.at(i)))
        return std::nullopt;
    entry.tables = line.mid(i).trimmed();
    return entry;
}

QList<ResultEntry> readPupilEntries(const QString &pupilName)
{
    QList<ResultEntry> entries;
    ResultStore::forEachResultLine(pupilName, [&entries](const QString &line) {
        if (auto entry = parseResultLine(line))
            entries << *entry;
        return true;
    });
    return entries;
}

PupilStanding readPupilStanding(const QString &pupilName)
{
    PupilStanding pupil;
    pupil.name = pupilName;
    ResultStore::forEachResultLine(pupilName, [&pupil](const QString &line) {
        const auto entry = parseResultLine(line);
        if (!entry)
            return true;
        LevelStanding &level = pupil.levels[size_t(entry->level)];
        level.best = level.runs ? std::max(level.best, entry->score) : entry->score;
        ++level.runs;
        level.lastScore = entry->score;
        level.lastDateText = entry->dateText;
        pupil.lastDate = entry->date;
        pupil.lastDateText = entry->dateText;
        ++pupil.records;
        return true;
    });
    return pupil;
}

QList<PupilStanding> readClassStanding(const QString &className)
{
    QList<PupilStanding> pupils;
    const QStringList names = ResultStore::loadPupilNames(className);
    pupils.reserve(names.size());
    for (const QString &name : names)
        pupils << readPupilStanding(name);
    return pupils;
}

std::array<int, kLevelCount + 1> passedCounts(const QList<PupilStanding> &pupils)
{
    std::array<int, kLevelCount + 1> counts{};
    for (const PupilStanding &pupil : pupils)
        for (int level = 1; level <= kLevelCount; ++level)
            if (pupil.level(level).runs && pupil.level(level).best >= kPassScore)
                ++counts[size_t(level)];
    return counts;
}

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray classResultsCsv(const QString &className)
{
    const QChar separator = QLatin1Char(';');
    const QLatin1String lineEnd("\r\n");
    QString text = QStringLiteral("Classe;Élève;Niveau;Score;Date;Tables") + lineEnd;
    const QString classField = csvField(className);
    const QStringList names = ResultStore::loadPupilNames(className);
    for (const QString &name : names) {
        const QString start = classField + separator + csvField(name) + separator;
        ResultStore::forEachResultLine(name, [&](const QString &line) {
            if (const auto entry = parseResultLine(line)) {
                text += start;
                text += QString::number(entry->level);
                text += separator;
                text += QString::number(entry->score);
                text += separator;
                text += entry->dateText;
                text += separator;
                text += csvField(entry->tables);
                text += lineEnd;
            }
            return true;
        });
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString classExportFileName(const QString &className, const QDateTime &when)
{
    return QStringLiteral("Quillaro-") + className + QLatin1Char('-')
           + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".csv");
}

} // namespace quillaro
