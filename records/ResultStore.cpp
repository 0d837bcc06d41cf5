#include "records/ResultStore.h"

#include "records/NameChoice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringConverter>
#include <QTemporaryFile>
#include <QThread>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>

namespace quillaro {

bool TableSelection::any() const
{
    for (int t = 1; t <= 9; ++t)
        if (chosen[size_t(t)])
            return true;
    return false;
}

namespace {

const char *const codePage = "windows-1252";

const QString classesFile = QStringLiteral("CLASSES.txt");
const QString defaultFile = QStringLiteral("DEFAUT.txt");

QString g_dataFolder;
int g_lockWait = 5000;
bool g_lastChangeBusy = false;

// A lock file stays empty only when the program that made it stopped dead
// before writing in it; QLockFile can then only go by its age. Such a file
// is taken over after two seconds instead of the whole stale time (under
// QLockFile's own removal lock, and only while it is still empty and old:
// a lock just made is never taken).
bool takeOverEmptyLock(const QString &lockPath)
{
    const auto abandoned = [&lockPath] {
        const QFileInfo info(lockPath);
        return info.exists() && info.size() == 0
               && qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime())) > 2000;
    };
    if (!abandoned())
        return false;
    QLockFile removal(lockPath + QStringLiteral(".rmlock"));
    return removal.tryLock(0) && abandoned() && QFile::remove(lockPath);
}

// The lock of one record file, "<file>.lock" beside it, tried for at most
// lockWait() in short steps that keep the windows painted (user input
// waits, so that no other change of the store starts meanwhile).
class FileLock
{
public:
    enum State { Held, Busy, Unavailable };

    explicit FileLock(const QString &path) : m_lock(path + QStringLiteral(".lock"))
    {
        m_lock.setStaleLockTime(ResultStore::staleLockMilliseconds);
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            if (m_lock.tryLock(0)) {
                m_state = Held;
                break;
            }
            // No lock file can be made here (protected or full disk, folder
            // gone): waiting would not help.
            if (m_lock.error() != QLockFile::LockFailedError) {
                m_state = Unavailable;
                break;
            }
            if (takeOverEmptyLock(m_lock.fileName()))
                continue;
            if (waited.elapsed() >= g_lockWait) {
                m_state = Busy;
                break;
            }
            if (QCoreApplication::instance())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
            // A little random, so that computers waiting together do not
            // try again in step.
            QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
        }
        g_lastChangeBusy = m_state == Busy;
    }

    State state() const { return m_state; }
    bool held() const { return m_state == Held; }
    // Removing a file needs no space and frees some: it goes ahead without
    // the lock when no lock file can be written (a full disk), but never
    // while another computer holds it.
    bool allowsRemoval() const { return m_state != Busy; }

private:
    QLockFile m_lock;
    State m_state = Unavailable;
};

// Has the bytes written to the file on the disk (or on the file server).
bool syncToDisk(QFile &file)
{
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// The first character of the name that Windows-1252 cannot hold, or an
// empty text.
QString firstUnencodable(const QString &name)
{
    QStringEncoder whole(codePage);
    const QByteArray bytes = whole.encode(name);
    if (!whole.hasError())
        return {};
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype width = name.at(i).isHighSurrogate() && i + 1 < name.size()
                                        && name.at(i + 1).isLowSurrogate()
                                    ? 2
                                    : 1;
        const QString one = name.mid(i, width);
        QStringEncoder encoder(codePage);
        const QByteArray oneBytes = encoder.encode(one);
        if (encoder.hasError() || oneBytes.isEmpty())
            return one;
        i += width;
    }
    return {};
}

// The problems shared by class and pupil names: the characters a file name
// cannot hold and those the record files cannot store.
QString characterProblem(const QString &name)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return QStringLiteral("Le nom ne peut contenir aucun des caractères / \\ : * ? \" < > | "
                                  "(il contient « %1 »).")
                .arg(c);
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Le nom ne peut pas contenir de caractère de contrôle "
                                  "(tabulation, retour à la ligne…).");
    }
    const QString bad = firstUnencodable(name);
    if (!bad.isEmpty())
        return QStringLiteral("Le nom contient « %1 », un caractère qui ne peut pas être enregistré.")
            .arg(bad);
    return {};
}

QByteArray encode(const QString &text)
{
    QStringEncoder encoder(codePage);
    return encoder.encode(text);
}

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder(codePage);
    return decoder.decode(bytes);
}

// Splits on CR LF, LF or a lone CR; a final line end does not start another
// line, and a last line without one is kept.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString readText(const QString &fileName)
{
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll());
}

QStringList readLines(const QString &fileName)
{
    return splitLines(readText(fileName));
}

// The lines of a list file that are usable names; empty lines and names that could not be used anyway are left out.
QStringList readNames(const QString &fileName, QString (*problem)(const QString &))
{
    QStringList names;
    for (const QString &line : readLines(fileName))
        if (problem(line).isEmpty())
            names.append(line);
    return names;
}

// Deletes the file at that path under its lock; true when no file is left.
bool removeFile(const QString &path)
{
    g_lastChangeBusy = false;
    if (!QFileInfo::exists(path))
        return true;
    const FileLock lock(path);
    return lock.allowsRemoval() && (!QFileInfo::exists(path) || QFile::remove(path));
}

// Replaces the file with these lines in one step: either the new content is
// all there, or the old file is left as it was. The caller holds the lock.
bool writeLinesAtomically(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encode(line);
        bytes += "\r\n";
    }
    QSaveFile file(path);
    // Unbuffered, so that a short write (full disk) shows at once and is
    // never lost in a buffer flushed by commit().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Writes a list of names, or deletes the file when the list is empty, so
// that no list file is ever left empty.
bool writeList(const QString &fileName, const QStringList &names,
               QString (*problem)(const QString &))
{
    g_lastChangeBusy = false;
    for (const QString &name : names)
        if (!problem(name).isEmpty())
            return false;
    const QString path = ResultStore::filePath(fileName);
    if (names.isEmpty())
        return removeFile(path);
    const FileLock lock(path);
    return lock.held() && writeLinesAtomically(path, names);
}

// Adds the names missing from the list file as it is under its lock, and
// writes it back in alphabetical order; every line already there is kept
// as it is, even one that is not a usable name.
bool addToList(const QString &fileName, const QStringList &added, QString (*problem)(const QString &))
{
    g_lastChangeBusy = false;
    for (const QString &name : added)
        if (!problem(name).isEmpty())
            return false;
    const QString path = ResultStore::filePath(fileName);
    const FileLock lock(path);
    if (!lock.held())
        return false;
    QStringList names = readLines(path);
    names.removeAll(QString());
    for (const QString &name : added)
        if (!names.contains(name))
            names.append(name);
    if (names.isEmpty())
        return true; // nothing to write, and no list file is ever left empty
    return writeLinesAtomically(path, NameChoice(names, nullptr).names());
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// ------------------------------------------------------------ results files

// Results files are read in pieces of this size.
constexpr qint64 kPieceSize = 64 * 1024;
// No whole result line is longer (they are under 70 bytes); a longer line
// is damage and is not kept in memory.
constexpr qsizetype kLongestLine = 160;

// Reads the digits at `i` (at most three, no leading zero but for "0"
// itself); answers their value, or -1 when there are none, or too many,
// or the value is above `max`.
int readNumber(const char *p, qsizetype n, qsizetype &i, int max)
{
    const qsizetype first = i;
    int value = 0;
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
    if (i + count >= n || std::memcmp(p + i, run, size_t(count)) != 0 || p[i + count] == ' ')
        return false;
    i += count;
    return true;
}

bool twoDigitsIn(const char *p, int low, int high)
{
    if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9')
        return false;
    const int value = (p[0] - '0') * 10 + (p[1] - '0');
    return value >= low && value <= high;
}

// Whether the bytes are a result line as formatResultLine() writes it:
// level, score, date and tables in their columns. Anything else (a line
// cut short, two half lines run together, NUL bytes...) is damage.
bool isWholeRecord(QByteArrayView line)
{
    const char *p = line.data();
    const qsizetype n = line.size();
    qsizetype i = 0;
    if (!blanks(p, n, i, 3) || readNumber(p, n, i, 14) < 1)
        return false;
    if (!blanks(p, n, i, 11) && !blanks(p, n, i, 10))
        return false;
    if (readNumber(p, n, i, 100) < 0 || !blanks(p, n, i, 14) || n - i < 10)
        return false;
    if (!twoDigitsIn(p + i, 1, 31) || p[i + 2] != '/' || !twoDigitsIn(p + i + 3, 1, 12) || p[i + 5] != '/'
        || !twoDigitsIn(p + i + 6, 0, 99) || !twoDigitsIn(p + i + 8, 0, 99))
        return false;
    i += 10;
    if (!blanks(p, n, i, 10))
        return false;
    static constexpr char all[] = "Toutes les tables";
    static constexpr char firstSix[] = "Tables de 1 \xE0 6";
    const qsizetype rest = n - i;
    if ((rest == sizeof all - 1 && std::memcmp(p + i, all, sizeof all - 1) == 0)
        || (rest == sizeof firstSix - 1 && std::memcmp(p + i, firstSix, sizeof firstSix - 1) == 0))
        return true;
    if (rest % 2)
        return false;
    for (; i < n; i += 2)
        if (p[i] < '1' || p[i] > '9' || p[i + 1] != ' ')
            return false;
    return true;
}

// The whole record a line ends with: the line itself, or, after damage (a
// record cut short by a crash and appended to, NUL bytes of a disk error),
// the longest whole record at its end; nothing (a null view) otherwise.
QByteArrayView wholeRecordIn(QByteArrayView line)
{
    for (qsizetype k = 0; k + 3 < line.size(); ++k)
        if (line[k] == ' ' && isWholeRecord(line.sliced(k)))
            return line.sliced(k);
    return {};
}

// A whole record holds digits, blanks, "/" and the letters of "Toutes
// les tables" and "Tables de 1 à 6" only: its Windows-1252 bytes are its
// Latin-1 bytes.
QString decodeRecord(QByteArrayView record)
{
    return QString::fromLatin1(record);
}

bool openResults(const QString &pupilName, QFile &file)
{
    const QString fileName = ResultStore::resultsFileName(pupilName);
    if (fileName.isEmpty())
        return false;
    const QString path = ResultStore::filePath(fileName);
    if (!QFileInfo(path).isFile())
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
}

// Reads the file from `from` to its end in pieces and visits its whole
// records, each with the empty line that follows it, until `visit` answers
// false. A line end is CR LF, LF or a lone CR. Only the end of the line
// being read is held: its last kLongestLine bytes, where a whole record
// would be.
void streamLines(QFile &file, qint64 from, const std::function<bool(const QString &)> &visit)
{
    if (!file.seek(from))
        return;
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    QByteArray line;
    line.reserve(2 * kLongestLine);
    bool ended = true;  // no byte read since the last line end
    bool afterCr = false;
    bool afterRecord = false;
    // Ends the line whose last bytes are `text`; answers false when the
    // visit is to stop.
    const auto endLine = [&](QByteArrayView text) {
        bool go = true;
        if (text.isEmpty()) {
            if (afterRecord)
                go = visit(QString());
            afterRecord = false;
        } else if (const QByteArrayView record = wholeRecordIn(text); !record.isNull()) {
            go = visit(decodeRecord(record));
            afterRecord = true;
        } else {
            afterRecord = false;
        }
        line.clear();
        ended = true;
        return go;
    };
    for (;;) {
        const qint64 got = file.read(piece.data(), kPieceSize);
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

} // namespace

QString classNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Le nom de la classe ne peut pas être vide.");
    return characterProblem(name);
}

QString pupilNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Le nom de l'élève ne peut pas être vide.");
    const QString problem = characterProblem(name);
    if (!problem.isEmpty())
        return problem;
    if (name.compare(QLatin1String("CLASSES"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("DEFAUT"), Qt::CaseInsensitive) == 0
        || name.startsWith(QLatin1String("ELEVES"), Qt::CaseInsensitive))
        return QStringLiteral("Les noms « CLASSES », « DEFAUT » et ceux qui commencent par "
                              "« ELEVES » sont réservés aux fichiers du programme.");
    return {};
}

QString nameLengthProblem(const QString &name)
{
    if (name.size() <= maxNameLength)
        return {};
    return QStringLiteral("Le nom est trop long : il a %1 caractères, et un nom ne peut pas en avoir plus de %2.")
        .arg(name.size())
        .arg(maxNameLength);
}

namespace ResultStore {

void setDataFolder(const QString &folder)
{
    g_dataFolder = folder;
}

QString dataFolder()
{
    return g_dataFolder;
}

QString filePath(const QString &fileName)
{
    if (g_dataFolder.isEmpty() || fileName.isEmpty())
        return fileName;
    return QDir(g_dataFolder).filePath(fileName);
}

QString dataFolderProblem(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return QStringLiteral("Le dossier « %1 » n'existe pas (ou le partage réseau n'est pas joignable).")
            .arg(QDir::toNativeSeparators(folder));
    // Rights on a network share are only known by trying.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".quillaro-essai-XXXXXX")));
    if (!probe.open() || probe.write("ok") != 2 || !probe.flush())
        return QStringLiteral("Le dossier « %1 » ne peut pas être écrit (dossier protégé ou disque plein ?).")
            .arg(QDir::toNativeSeparators(folder));
    return {};
}

void setLockWait(int milliseconds)
{
    g_lockWait = milliseconds;
}

int lockWait()
{
    return g_lockWait;
}

bool lastChangeWasBusy()
{
    return g_lastChangeBusy;
}

QString busyReason()
{
    return QStringLiteral("le dossier des classes est occupé par un autre poste, rien n'a été modifié. "
                          "Réessayez dans un instant.");
}

QString pupilListFileName(const QString &className)
{
    if (!classNameProblem(className).isEmpty())
        return {};
    return QStringLiteral("ELEVES") + className + QStringLiteral(".txt");
}

QString resultsFileName(const QString &pupilName)
{
    if (!pupilNameProblem(pupilName).isEmpty())
        return {};
    return pupilName + QStringLiteral(".txt");
}

QStringList loadClassNames()
{
    return readNames(filePath(classesFile), classNameProblem);
}

bool saveClassNames(const QStringList &names)
{
    return writeList(classesFile, names, classNameProblem);
}

QStringList loadPupilNames(const QString &className)
{
    const QString fileName = pupilListFileName(className);
    return fileName.isEmpty() ? QStringList() : readNames(filePath(fileName), pupilNameProblem);
}

bool savePupilNames(const QString &className, const QStringList &names)
{
    const QString fileName = pupilListFileName(className);
    return !fileName.isEmpty() && writeList(fileName, names, pupilNameProblem);
}

bool hasPupilList(const QString &className)
{
    const QString fileName = pupilListFileName(className);
    return !fileName.isEmpty() && QFileInfo(filePath(fileName)).isFile();
}

bool addClassNames(const QStringList &names)
{
    return addToList(classesFile, names, classNameProblem);
}

bool addPupilNames(const QString &className, const QStringList &names)
{
    const QString fileName = pupilListFileName(className);
    return !fileName.isEmpty() && addToList(fileName, names, pupilNameProblem);
}

QString formatResultLine(const ResultRecord &record)
{
    QString line = QStringLiteral("   ") + QString::number(record.level);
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

bool appendUnderLock(const QString &fileName, const std::function<QByteArray(qint64 size, char lastByte)> &compose,
                     QString *reason)
{
    g_lastChangeBusy = false;
    const auto fail = [reason](const QString &text) {
        if (reason)
            *reason = text;
        return false;
    };
    const QString path = filePath(fileName);
    const FileLock lock(path);
    if (lock.state() == FileLock::Busy)
        return fail(busyReason());
    if (!lock.held())
        return fail(QStringLiteral("le fichier « %1 » ne peut pas être verrouillé (dossier protégé ou disque plein ?).")
                        .arg(fileName));
    QFile file(path);
    const bool existed = QFileInfo::exists(path);
    // Unbuffered, so that a short write is seen here and can be undone.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return fail(QStringLiteral("le fichier « %1 » ne peut pas être ouvert en écriture.").arg(fileName));
    // The size under the lock: what another computer appended before is
    // never cut away.
    const qint64 lockedSize = file.size();
    char last = 0;
    if (lockedSize > 0 && !(file.seek(lockedSize - 1) && file.getChar(&last)))
        last = 0;
    const QByteArray bytes = compose(lockedSize, last);
    if (file.write(bytes) != bytes.size() || !file.flush() || !syncToDisk(file)) {
        // Leave no half record behind (a full disk, for instance), and no
        // empty file when this append created it.
        if (existed)
            file.resize(lockedSize);
        else
            file.remove();
        return fail(QStringLiteral("l'écriture dans le fichier « %1 » a échoué "
                                   "(disque plein ou protégé ?).")
                        .arg(fileName));
    }
    file.close();
    if (reason)
        reason->clear();
    return true;
}

bool appendResult(const QString &pupilName, const ResultRecord &record, QString *error)
{
    g_lastChangeBusy = false;
    const QString problem = pupilNameProblem(pupilName);
    QString reason = problem;
    if (problem.isEmpty()) {
        const QByteArray bytes = encode(formatResultLine(record)) + "\r\n\r\n";
        if (appendUnderLock(resultsFileName(pupilName), [&bytes](qint64, char) { return bytes; }, &reason)) {
            if (error)
                error->clear();
            return true;
        }
    }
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
    return fileName.isEmpty() ? QString() : readText(filePath(fileName));
}

QStringList readResultLines(const QString &pupilName)
{
    return splitLines(readResultsText(pupilName));
}

bool forEachResultLine(const QString &pupilName, const std::function<bool(const QString &line)> &visit)
{
    QFile file;
    if (!openResults(pupilName, file))
        return false;
    streamLines(file, 0, visit);
    return true;
}

LatestResults latestResultLines(const QString &pupilName, int maxRecords)
{
    LatestResults latest;
    QFile file;
    if (!openResults(pupilName, file))
        return latest;
    maxRecords = std::max(maxRecords, 1);

    // Walk back from the end, piece by piece, counting whole records until
    // one more than wanted is found (or the file's start): `start` is then
    // where the first record kept begins.
    qint64 start = 0;
    int found = 0;
    QByteArray line;  // the end of the line being put together backwards
    bool done = false;
    const auto prepend = [&](const char *bytes, qsizetype n) {
        // Keep the line's last kLongestLine bytes, as the stream does.
        const qsizetype kept = std::min(n, kLongestLine - line.size());
        if (kept > 0)
            line.prepend(bytes + n - kept, kept);
    };
    qint64 pos = file.size();
    qint64 lineEnd = pos;  // where the line being put together ends
    const auto judge = [&](qint64 lineStart) {
        if (const QByteArrayView record = wholeRecordIn(line); !record.isNull()) {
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
        if (!file.seek(pos))
            return latest;
        piece = file.read(size);
        if (piece.size() != size)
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
    streamLines(file, start, [&](const QString &text) {
        latest.lines.append(text);
        if (!text.isEmpty())
            ++seen;
        return !(seen == found && text.isEmpty());
    });
    return latest;
}

bool isResultLine(const QString &line)
{
    if (line.size() > kLongestLine)
        return false;
    QStringEncoder encoder(codePage);
    const QByteArray bytes = encoder.encode(line);
    return !encoder.hasError() && isWholeRecord(bytes);
}

bool deleteResults(const QString &pupilName)
{
    const QString fileName = resultsFileName(pupilName);
    return !fileName.isEmpty() && removeFile(filePath(fileName));
}

namespace {

// Rewrites a list file, as it is under its lock, without every entry equal
// to the name. The file is deleted when, and only when, nothing would be
// left; answers whether it was.
bool removeFromList(const QString &fileName, const QString &name)
{
    g_lastChangeBusy = false;
    const QString path = filePath(fileName);
    if (!QFileInfo(path).isFile())
        return false;
    const FileLock lock(path);
    if (!lock.allowsRemoval())
        return false;
    // Every other line is kept as it is, even one that is not a usable name.
    QStringList names = readLines(path);
    names.removeAll(QString());
    QStringList kept;
    for (const QString &entry : names)
        if (entry != name)
            kept.append(entry);
    if (kept.isEmpty())
        return QFile::remove(path);
    if (lock.held() && kept.size() != names.size())
        writeLinesAtomically(path, kept);
    return false;
}

} // namespace

bool removePupilFromClass(const QString &className, const QString &pupilName)
{
    const QString fileName = pupilListFileName(className);
    if (fileName.isEmpty() || !pupilNameProblem(pupilName).isEmpty())
        return false;
    return removeFromList(fileName, pupilName);
}

void removeClass(const QString &className)
{
    if (!classNameProblem(className).isEmpty())
        return;
    removeFromList(classesFile, className);
}

bool deletePupilList(const QString &className)
{
    const QString fileName = pupilListFileName(className);
    return !fileName.isEmpty() && removeFile(filePath(fileName));
}

std::optional<DefaultPupil> loadDefaultPupil()
{
    const QStringList lines = readLines(filePath(defaultFile));
    if (lines.size() < 2 || !classNameProblem(lines.at(0)).isEmpty()
        || !pupilNameProblem(lines.at(1)).isEmpty())
        return std::nullopt;
    return DefaultPupil{lines.at(0), lines.at(1)};
}

bool saveDefaultPupil(const QString &className, const QString &pupilName)
{
    g_lastChangeBusy = false;
    if (!classNameProblem(className).isEmpty() || !pupilNameProblem(pupilName).isEmpty())
        return false;
    const QString path = filePath(defaultFile);
    const FileLock lock(path);
    return lock.held() && writeLinesAtomically(path, {className, pupilName});
}

bool removeDefaultPupil()
{
    return removeFile(filePath(defaultFile));
}

QString levelKey(const QString &line)
{
    QString key;
    for (qsizetype i = 3; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        key += c;
    }
    return key;
}

} // namespace ResultStore
} // namespace quillaro
