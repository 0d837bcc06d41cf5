#include "records/ClassWorkFile.h"

#include "records/DataFolder.h"
#include "records/FileLock.h"
#include "records/NameRules.h"
#include "records/RecordText.h"
#include "records/ServerView.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <functional>

namespace quillaro {

namespace {

using RecordText::digitsValue;
using RecordText::isDigit;

constexpr QChar kSeparator = QLatin1Char(';');
constexpr QChar kNameSeparator = QLatin1Char('|');
// A work file holds a few dozen short lines; beyond this it is damage.
constexpr qint64 kLongestFile = 512 * 1024;

// A whole number of one to three digits without a leading zero, or -1.
int number(QStringView text)
{
    if (text.isEmpty() || text.size() > 3 || (text[0] == QLatin1Char('0') && text.size() > 1))
        return -1;
    return digitsValue(text, 0, text.size());
}

// "6 7": distinct digits 1..9 in ascending order, single spaces between.
std::optional<QList<int>> parseTables(QStringView text)
{
    QList<int> tables;
    if (text.size() % 2 == 0 && !text.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const int table = digitsValue(text, i, 1);
        if (table < 1 || (i + 1 < text.size() && text[i + 1] != QLatin1Char(' ')))
            return std::nullopt;
        if (!tables.isEmpty() && table <= tables.last())
            return std::nullopt;
        tables << table;
    }
    return tables;
}

// "05/03/2026".
QDate parseDay(QStringView text)
{
    if (text.size() != 10 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/'))
        return {};
    const int day = digitsValue(text, 0, 2), month = digitsValue(text, 3, 2), year = digitsValue(text, 6, 4);
    if (day < 0 || month < 0 || year < 0)
        return {};
    return QDate(year, month, day);
}

// Changes the class's work file as it is under its lock: `change` gets its
// lines (empty ones left out) and changes them; the file is written back
// in one step when they changed, or deleted when none is left. A change
// that can only take lines out does nothing without a file.
bool rewrite(const QString &className, bool mayCreate, const std::function<void(QStringList &lines)> &change)
{
    FileLock::startChange();
    const QString name = ClassWorkFile::fileName(className);
    if (name.isEmpty())
        return false;
    const QString path = ResultStore::filePath(name);
    if (!mayCreate && !QFileInfo::exists(path))
        return true;
    const FileLock lock(path);
    if (!lock.held())
        return false;
    QStringList lines;
    switch (RecordText::readLinesToChange(path, &lines)) {
    case RecordText::ReadOutcome::Failed: return false;
    case RecordText::ReadOutcome::Missing:
        if (!mayCreate)
            return true;
        break;
    case RecordText::ReadOutcome::Read: break;
    }
    lines.removeAll(QString());
    const QStringList before = lines;
    change(lines);
    if (lines.isEmpty())
        return !QFileInfo::exists(path) || QFile::remove(path);
    return lines == before || RecordText::writeLinesAtomically(path, lines);
}

// Changes the pupils of the lines that name some; a line left without a
// pupil goes (it would otherwise be set for the whole class).
bool changePupils(const QString &className, const std::function<void(QStringList &pupils)> &change)
{
    return rewrite(className, false, [&change](QStringList &lines) {
        for (qsizetype i = 0; i < lines.size();) {
            std::optional<Assignment> assignment = ClassWorkFile::parseLine(lines[i]);
            if (!assignment || assignment->pupils.isEmpty()) {
                ++i;
                continue;
            }
            change(assignment->pupils);
            if (assignment->pupils.isEmpty()) {
                lines.removeAt(i);
                continue;
            }
            lines[i] = ClassWorkFile::formatLine(*assignment);
            ++i;
        }
    });
}

} // namespace

namespace ClassWorkFile {

QString fileName(const QString &className)
{
    if (!classNameProblem(className).isEmpty())
        return {};
    return QStringLiteral("TRAVAIL") + className + QStringLiteral(".txt");
}

QString formatLine(const Assignment &a)
{
    QStringList tables;
    for (int table : a.tables)
        tables << QString::number(table);
    return QStringList{QString::number(a.level), tables.join(QLatin1Char(' ')), QString::number(a.runs),
                       QString::number(a.score), a.since.toString(QStringLiteral("dd/MM/yyyy")),
                       a.pupils.join(kNameSeparator)}
        .join(kSeparator);
}

std::optional<Assignment> parseLine(QStringView line)
{
    // Five separators; the names come last and may hold ";".
    QStringView fields[6];
    qsizetype start = 0;
    for (int f = 0; f < 5; ++f) {
        const qsizetype end = line.indexOf(kSeparator, start);
        if (end < 0)
            return std::nullopt;
        fields[f] = line.sliced(start, end - start);
        start = end + 1;
    }
    fields[5] = line.sliced(start);

    Assignment a;
    a.level = number(fields[0]);
    if (a.level < 1 || a.level > 14)
        return std::nullopt;
    const std::optional<QList<int>> tables = parseTables(fields[1]);
    if (!tables || (a.level <= 2 && !tables->isEmpty()))
        return std::nullopt;
    a.tables = *tables;
    a.runs = number(fields[2]);
    a.score = number(fields[3]);
    a.since = parseDay(fields[4]);
    if (a.runs < 1 || a.runs > kMaxRuns || a.score < 0 || a.score > 100 || !a.since.isValid())
        return std::nullopt;
    if (!fields[5].isEmpty()) {
        for (QStringView name : fields[5].split(kNameSeparator)) {
            if (!pupilNameProblem(name.toString()).isEmpty())
                return std::nullopt;
            a.pupils << name.toString();
        }
    }
    return a;
}

QList<Assignment> parse(QByteArrayView bytes)
{
    QList<Assignment> assignments;
    for (const QString &line : RecordText::linesOf(bytes))
        if (std::optional<Assignment> a = parseLine(line))
            assignments << *a;
    return assignments;
}

QList<Assignment> read(QIODevice &device)
{
    // A device may hand its bytes out a few at a time: read until it has
    // no more, or the longest file there can be.
    QByteArray bytes;
    while (bytes.size() < kLongestFile) {
        const QByteArray piece = device.read(std::min<qint64>(kLongestFile - bytes.size(), 4096));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    return parse(bytes);
}

QList<Assignment> load(const QString &className)
{
    const QString name = fileName(className);
    if (name.isEmpty())
        return {};
    // As the file server holds it now: another computer may have just set work.
    ServerView::Attributes attributes;
    QFile file;
    if (!ServerView::openFreshForReading(ResultStore::filePath(name), file, &attributes) || !attributes.plainFile)
        return {};
    return read(file);
}

bool add(const QString &className, const Assignment &assignment)
{
    return rewrite(className, true, [&assignment](QStringList &lines) {
        for (const QString &line : std::as_const(lines))
            if (parseLine(line) == assignment)
                return;
        lines << formatLine(assignment);
    });
}

bool remove(const QString &className, const Assignment &assignment)
{
    return rewrite(className, false, [&assignment](QStringList &lines) {
        lines.removeIf([&assignment](const QString &line) { return parseLine(line) == assignment; });
    });
}

bool removePupil(const QString &className, const QString &pupilName)
{
    return changePupils(className, [&pupilName](QStringList &pupils) { pupils.removeAll(pupilName); });
}

bool renamePupil(const QString &className, const QString &oldName, const QString &newName)
{
    if (!pupilNameProblem(newName).isEmpty())
        return false;
    return changePupils(className, [&](QStringList &pupils) {
        for (QString &pupil : pupils)
            if (pupil == oldName)
                pupil = newName;
        pupils.removeDuplicates();
    });
}

bool removeFile(const QString &className)
{
    const QString name = fileName(className);
    return name.isEmpty() || removeUnderLock(ResultStore::filePath(name));
}

} // namespace ClassWorkFile
} // namespace quillaro
