#include "records/ClassWorkFile.h"

#include "records/ResultStore.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLockFile>
#include <QSaveFile>
#include <QStringConverter>

#include <functional>

namespace quillaro {

namespace {

const char *const kCodePage = "windows-1252";
constexpr char kSeparator = ';';
constexpr char kNameSeparator = '|';
// A work file holds a few dozen short lines; beyond this it is damage.
constexpr qint64 kLongestFile = 512 * 1024;

// The whole number of the digits at [from, from + count), or -1.
int digits(QByteArrayView text, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        n = 10 * n + (text[i] - '0');
    }
    return n;
}

// A whole number of one to three digits without a leading zero, or -1.
int number(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 3 || (text[0] == '0' && text.size() > 1))
        return -1;
    return digits(text, 0, text.size());
}

// "6 7": distinct digits 1..9 in ascending order, single spaces between.
std::optional<QList<int>> parseTables(QByteArrayView text)
{
    QList<int> tables;
    if (text.isEmpty())
        return tables;
    if (text.size() % 2 == 0)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); i += 2) {
        if (text[i] < '1' || text[i] > '9' || (i + 1 < text.size() && text[i + 1] != ' '))
            return std::nullopt;
        const int table = text[i] - '0';
        if (!tables.isEmpty() && table <= tables.last())
            return std::nullopt;
        tables << table;
    }
    return tables;
}

// "05/03/2026".
QDate parseDay(QByteArrayView text)
{
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return {};
    const int day = digits(text, 0, 2), month = digits(text, 3, 2), year = digits(text, 6, 4);
    if (day < 0 || month < 0 || year < 0)
        return {};
    return QDate(year, month, day);
}

QString decode(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

// The lines of a file's bytes: split on CR LF, LF or a lone CR; empty
// lines are left out.
QList<QByteArrayView> splitLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        if (i > start)
            lines << bytes.sliced(start, i - start);
        start = i + 1;
    }
    return lines;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.read(kLongestFile);
}

// The lock of a record file, "<file>.lock" beside it, held for one change.
class ChangeLock
{
public:
    explicit ChangeLock(const QString &path) : m_lock(path + QStringLiteral(".lock"))
    {
        m_lock.setStaleLockTime(ResultStore::staleLockMilliseconds);
        m_held = m_lock.tryLock(ResultStore::lockWait());
    }
    bool held() const { return m_held; }

private:
    QLockFile m_lock;
    bool m_held = false;
};

// Changes the class's work file as it is under its lock: `change` gets
// its lines (empty ones left out) and changes them; the file is written
// back when they changed, or deleted when none is left.
bool rewrite(const QString &className, const std::function<void(QList<QByteArray> &lines)> &change)
{
    const QString name = ClassWorkFile::fileName(className);
    if (name.isEmpty())
        return false;
    const QString path = ResultStore::filePath(name);
    const ChangeLock lock(path);
    if (!lock.held())
        return false;
    const QByteArray before = readFile(path);
    QList<QByteArray> lines;
    for (QByteArrayView line : splitLines(before))
        lines << line.toByteArray();
    const QList<QByteArray> read = lines;
    change(lines);
    if (lines == read && !(lines.isEmpty() && QFileInfo::exists(path)))
        return true;
    if (lines.isEmpty())
        return QFile::remove(path);
    QByteArray bytes;
    for (const QByteArray &line : std::as_const(lines))
        bytes += line + "\r\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Changes the pupils of the lines that name some; a line left without a
// pupil goes.
bool changePupils(const QString &className, const std::function<void(QStringList &pupils)> &change)
{
    return rewrite(className, [&change](QList<QByteArray> &lines) {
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

QByteArray formatLine(const Assignment &a)
{
    QByteArray line = QByteArray::number(a.level) + kSeparator;
    for (qsizetype i = 0; i < a.tables.size(); ++i) {
        if (i > 0)
            line += ' ';
        line += QByteArray::number(a.tables[i]);
    }
    line += kSeparator + QByteArray::number(a.runs) + kSeparator + QByteArray::number(a.score) + kSeparator;
    line += a.since.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + kSeparator;
    QStringEncoder encoder(kCodePage);
    line += encoder.encode(a.pupils.join(QLatin1Char(kNameSeparator)));
    return line;
}

std::optional<Assignment> parseLine(QByteArrayView line)
{
    // Five separators; the names come last and may hold ";".
    QByteArrayView fields[6];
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
        const QString names = decode(fields[5]);
        for (const QString &name : names.split(QLatin1Char(kNameSeparator))) {
            if (!pupilNameProblem(name).isEmpty())
                return std::nullopt;
            a.pupils << name;
        }
    }
    return a;
}

QList<Assignment> parse(QByteArrayView bytes)
{
    QList<Assignment> assignments;
    for (QByteArrayView line : splitLines(bytes))
        if (std::optional<Assignment> a = parseLine(line))
            assignments << *a;
    return assignments;
}

QList<Assignment> read(QIODevice &device)
{
    return parse(device.read(kLongestFile));
}

QList<Assignment> load(const QString &className)
{
    const QString name = fileName(className);
    if (name.isEmpty())
        return {};
    return parse(readFile(ResultStore::filePath(name)));
}

bool add(const QString &className, const Assignment &assignment)
{
    return rewrite(className, [&assignment](QList<QByteArray> &lines) {
        for (const QByteArray &line : std::as_const(lines))
            if (parseLine(line) == assignment)
                return;
        lines << formatLine(assignment);
    });
}

bool remove(const QString &className, const Assignment &assignment)
{
    return rewrite(className, [&assignment](QList<QByteArray> &lines) {
        lines.removeIf([&assignment](const QByteArray &line) { return parseLine(line) == assignment; });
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
        if (!pupils.contains(oldName))
            return;
        if (pupils.contains(newName))
            pupils.removeAll(oldName);
        else
            pupils.replace(pupils.indexOf(oldName), newName);
        pupils.removeDuplicates();
    });
}

bool removeFile(const QString &className)
{
    const QString name = fileName(className);
    if (name.isEmpty())
        return true;
    const QString path = ResultStore::filePath(name);
    if (!QFileInfo::exists(path))
        return true;
    const ChangeLock lock(path);
    return lock.held() && QFile::remove(path);
}

} // namespace ClassWorkFile
} // namespace quillaro
