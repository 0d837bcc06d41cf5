/*
 * Writes and reads each pupil's mistakes record. Diagnosis turns a check's findings into text
 * codes, and formatLine and parseLine convert a MistakeEntry to and from a semicolon-separated
 * line. The MistakeStore functions put those lines into the pupil's file and read them back.
 * append goes through ResultStore::appendUnderLock, adding the header when the file is empty,
 * while visitEntries reads a device into one fixed buffer and passes on each line parseLine
 * accepts. parseLine checks every field against the same words codes() produces, after normalCode
 * rewrites the older product-by-10 form, so a damaged line is skipped whole rather than half read.
 */
#include "records/Mistakes.h"

#include "records/RecordText.h"
#include "records/ResultStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>
#include <QStringTokenizer>

#include <algorithm>
#include <array>

namespace quillaro {

namespace {

using RecordText::digitsValue;
using RecordText::isDigit;

// Index i names carries[i]: place 1 gives "retenue:dizaines", place 3 "retenue:milliers".
const char *const kPlaces[] = {"dizaines", "centaines", "milliers"};

// A wrong product by 10 (the drill's last row) is "table:10x7"; older
// records wrote it "table:7x10".
QString normalCode(QStringView code)
{
    // Ten characters with this prefix and suffix leave exactly one character, at index 6, so
    // "table:7x10" becomes "table:10x7"; "table:10x7" itself ends in "x7" and is returned
    // unchanged.
    if (code.size() == 10 && code.startsWith(QLatin1String("table:")) && code.endsWith(QLatin1String("x10"))
        && isDigit(code[6]))
        return QStringLiteral("table:10x") + code[6];
    return code.toString();
}

bool isKnownCode(QStringView code)
{
    static const QStringList others = {
        QStringLiteral("retenue:dizaines"), QStringLiteral("retenue:centaines"),
        QStringLiteral("retenue:milliers"), QStringLiteral("partiel:1"),
        QStringLiteral("partiel:2"),        QStringLiteral("partiel:3"),
        QStringLiteral("somme"),            QStringLiteral("virgule"),
        QStringLiteral("quadrillage")};
    // "table:7x8" is nine characters: a digit at 6, 'x' at 7 and a digit at 8.
    if (code.size() == 9 && code.startsWith(QLatin1String("table:")))
        return isDigit(code[6]) && code[7] == QLatin1Char('x') && isDigit(code[8]);
    if (code.size() == 10 && code.startsWith(QLatin1String("table:10x")))
        return isDigit(code[9]);
    for (const QString &other : others)
        if (code == other)
            return true;
    return false;
}

// "yyyy-MM-ddTHH:mm:ss", read by hand: the readers go through many lines.
// Every field is digits and the date and time are real ones.
QDateTime parseDate(QStringView t)
{
    // The separators sit at fixed places, so any other length or layout is refused before any
    // digits are read.
    if (t.size() != 19 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-') || t[10] != QLatin1Char('T')
        || t[13] != QLatin1Char(':') || t[16] != QLatin1Char(':'))
        return {};
    // A negative value from digitsValue marks a field that is not all digits.
    const int fields[] = {digitsValue(t, 0, 4),  digitsValue(t, 5, 2),  digitsValue(t, 8, 2),
                          digitsValue(t, 11, 2), digitsValue(t, 14, 2), digitsValue(t, 17, 2)};
    for (const int field : fields)
        if (field < 0)
            return {};
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    // Digits alone do not make a real date or time: month 13 or hour 24 are refused here.
    if (!date.isValid() || !time.isValid())
        return {};
    // The wall-clock time as written, without a time zone: converting each
    // line to local time would cost more than all the rest of the reading.
    return QDateTime(date, time, Qt::UTC);
}

// "47x8", "213x999", "3,25x47".
bool isProduct(QStringView p)
{
    const qsizetype x = p.indexOf(QLatin1Char('x'));
    // A missing 'x' gives -1, so "47" is refused; "x8" and "47x" are refused because one factor is
    // empty.
    if (x <= 0 || x + 1 >= p.size())
        return false;
    bool comma = false;
    for (qsizetype i = 0; i < x; ++i) {
        // One comma is allowed, and not as the first or last character before the 'x': "3,25x47"
        // passes, while ",5x2", "3,x2" and "3,2,5x1" fail.
        if (p[i] == QLatin1Char(',') && !comma && i > 0 && i + 1 < x)
            comma = true;
        else if (!isDigit(p[i]))
            return false;
    }
    for (qsizetype i = x + 1; i < p.size(); ++i)
        if (!isDigit(p[i]))
            return false;
    return true;
}

// The level field as the program writes it ("table", or 1 to 14 without a
// leading zero), shared rather than copied; null when it is anything else.
QString levelText(QStringView field)
{
    // Built once. Returning the stored text lets every entry share it, and "01" or "15" match
    // nothing.
    static const QStringList levels = [] {
        QStringList texts{QStringLiteral("table")};
        for (int n = 1; n <= 14; ++n)
            texts << QString::number(n);
        return texts;
    }();
    for (const QString &level : levels)
        if (field == level)
            return level;
    return {};
}

} // namespace

void Diagnosis::addTable(int a, int b)
{
    // Stored smaller first, so addTable(8,7) and addTable(7,8) make one entry {7,8}, and
    // addTable(10,7) gives {7,10}.
    tables.insert({std::min(a, b), std::max(a, b)});
}

void Diagnosis::addCarry(int place)
{
    if (place >= 1 && place <= 3)
        carries[size_t(place - 1)] = true;
}

QStringList Diagnosis::codes() const
{
    QStringList codes;
    // A right answer yields no codes, even if flags were set on it.
    if (right)
        return codes;
    for (const auto &[a, b] : tables)
        codes << (b == 10 ? QStringLiteral("table:10x%1").arg(a) : QStringLiteral("table:%1x%2").arg(a).arg(b));
    for (size_t i = 0; i < carries.size(); ++i)
        if (carries[i])
            codes << QStringLiteral("retenue:") + QLatin1String(kPlaces[i]);
    for (size_t i = 0; i < partials.size(); ++i)
        if (partials[i])
            codes << QStringLiteral("partiel:%1").arg(i + 1);
    if (sum)
        codes << QStringLiteral("somme");
    if (comma)
        codes << QStringLiteral("virgule");
    if (grid)
        codes << QStringLiteral("quadrillage");
    return codes;
}

int MistakeEntry::levelNumber() const
{
    bool ok = false;
    const int n = level.toInt(&ok);
    // "table" fails toInt, so the drill gives 0.
    return ok && n >= 1 && n <= 14 ? n : 0;
}

namespace MistakeStore {

QString folderName()
{
    return QStringLiteral("Diagnostic");
}

QString fileName(const QString &pupilName)
{
    // A refused name gives a null text; every caller that reaches a file tests for it.
    if (!pupilNameProblem(pupilName).isEmpty())
        return {};
    return folderName() + QLatin1Char('/') + pupilName + QStringLiteral(".csv");
}

QString header()
{
    return QStringLiteral("date;niveau;produit;essai;juste;erreurs");
}

QString formatLine(const MistakeEntry &e)
{
    // "yyyy-MM-ddTHH:mm:ss", written without parsing a format each time.
    const QDate d = e.when.date();
    const QTime t = e.when.time();
    // Zero padding keeps each field at the fixed position parseDate expects.
    const QString when = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                                           t.minute(), t.second());
    // The sixth separator is written even with no codes, so a right answer still makes six fields.
    return when % u';' % e.level % u';' % e.product % u';' % QString::number(e.attempt) % u';'
           % (e.right ? u'1' : u'0') % u';' % e.codes.join(QLatin1Char(' '));
}

std::optional<MistakeEntry> parseLine(const QString &line)
{
    // Six fields; nothing is allocated for a line that is not a record.
    std::array<QStringView, 6> f;
    qsizetype count = 0;
    // Empty fields are kept, so a trailing ';' counts as a field; a seventh field ends the reading
    // at once.
    for (const QStringView field : QStringTokenizer(line, u';')) {
        if (count == qsizetype(f.size()))
            return std::nullopt;
        f[size_t(count++)] = field;
    }
    if (count != qsizetype(f.size()))
        return std::nullopt;
    MistakeEntry e;
    // The header line fails here, on its date, like any other line that is not a record.
    e.when = parseDate(f[0]);
    if (!e.when.isValid())
        return std::nullopt;
    e.level = levelText(f[1]);
    if (e.level.isNull())
        return std::nullopt;
    if (!isProduct(f[2]))
        return std::nullopt;
    e.product = f[2].toString();
    if (f[3] != QLatin1String("1") && f[3] != QLatin1String("2"))
        return std::nullopt;
    e.attempt = f[3] == QLatin1String("1") ? 1 : 2;
    if (f[4] != QLatin1String("1") && f[4] != QLatin1String("0"))
        return std::nullopt;
    e.right = f[4] == QLatin1String("1");
    // Codes are separated by single spaces; a doubled space gives an empty code, which isKnownCode
    // refuses.
    if (!f[5].isEmpty()) {
        for (QStringView written : f[5].split(QLatin1Char(' '))) {
            const QString code = normalCode(written);
            if (!isKnownCode(code))
                return std::nullopt;
            e.codes << code;
        }
    }
    // A right answer has no code.
    if (e.right && !e.codes.isEmpty())
        return std::nullopt;
    return e;
}

bool append(const QString &pupilName, const MistakeEntry &entry, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString problem = pupilNameProblem(pupilName);
    if (!problem.isEmpty())
        return fail(problem);
    const QString name = fileName(pupilName);
    // The folder is made only when the file is missing. If that fails, the data folder's own
    // problem is reported in preference.
    if (!QFileInfo::exists(ResultStore::filePath(name)) && !ResultStore::makeFolderInDataFolder(folderName())) {
        const QString away = ResultStore::dataFolderAwayProblem();
        return fail(!away.isEmpty() ? away : QStringLiteral("le dossier « %1 » ne peut pas être créé.").arg(folderName()));
    }
    // The line is built before the lock is taken, so the lock is held only for the write.
    const QByteArray line = formatLine(entry).toUtf8() + "\r\n";
    QString reason;
    const bool written = ResultStore::appendUnderLock(
        name,
        [&line](qint64 size, char last) -> QByteArray {
            // The callback sees the file's size and last byte under the lock: a new or empty file
            // gets the header first.
            if (size == 0)
                return header().toUtf8() + "\r\n" + line;
            // A line cut short by an earlier failure must not swallow this one.
            return last != '\n' ? QByteArray("\r\n") + line : line;
        },
        &reason);
    if (!written)
        return fail(reason);
    // A reason left from an earlier call must not remain after a success.
    if (error)
        error->clear();
    return true;
}

void visitEntries(QIODevice &device, const std::function<void(const MistakeEntry &)> &visit)
{
    // Line by line, into one buffer: memory stays bounded whatever the size
    // of the record. A record line is short; anything much longer is damage
    // and skipped.
    constexpr qint64 kLongest = 4096;
    // QIODevice::readLine reads at most one byte fewer than the size given, so a line of up to
    // kLongest bytes, line end included, fits.
    QByteArray buffer(kLongest + 1, Qt::Uninitialized);
    const auto readLine = [&device, &buffer]() {
        const qint64 n = device.readLine(buffer.data(), buffer.size());
        // A read error gives -1, seen here as an empty line, which ends the loop.
        return QByteArrayView(buffer.constData(), std::max<qint64>(n, 0));
    };
    while (!device.atEnd()) {
        QByteArrayView raw = readLine();
        if (raw.isEmpty())
            break;
        // No line end means the buffer filled or the data ended mid-line; pieces are read until
        // one ends the line or nothing is left.
        if (!raw.endsWith('\n')) {
            // An overlong line (its rest is skipped too), or a last line
            // cut short: not a whole record.
            for (QByteArrayView rest = raw; !rest.isEmpty() && !rest.endsWith('\n');)
                rest = readLine();
            continue;
        }
        // Both CR and LF are removed, so LF-only lines are read too.
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        if (raw.contains('\0'))
            continue;
        // Invalid UTF-8 or a line that is not a record is dropped silently; only accepted lines
        // reach visit.
        if (const auto entry = parseLine(QString::fromUtf8(raw)))
            visit(*entry);
    }
}

bool forEachEntry(const QString &pupilName, const std::function<void(const MistakeEntry &)> &visit)
{
    const QString name = fileName(pupilName);
    // Both a refused name and a path that is not a regular file answer false.
    if (name.isEmpty() || !QFileInfo(ResultStore::filePath(name)).isFile())
        return false;
    QFile file(ResultStore::filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    visitEntries(file, visit);
    return true;
}

bool exists(const QString &pupilName)
{
    const QString name = fileName(pupilName);
    return !name.isEmpty() && QFileInfo(ResultStore::filePath(name)).isFile();
}

bool remove(const QString &pupilName)
{
    const QString name = fileName(pupilName);
    // No file can bear a refused name, so there is nothing left to delete.
    if (name.isEmpty())
        return true;
    const QString path = ResultStore::filePath(name);
    // A file already missing counts as removed.
    return !QFileInfo::exists(path) || QFile::remove(path);
}

} // namespace MistakeStore
} // namespace quillaro
