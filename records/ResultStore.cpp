#include "records/ResultStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>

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

bool removeFile(const QString &fileName)
{
    return !QFileInfo::exists(fileName) || QFile::remove(fileName);
}

// Replaces the file with these lines in one step: either the new content is
// all there, or the old file is left as it was.
bool writeLinesAtomically(const QString &fileName, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encode(line);
        bytes += "\r\n";
    }
    QSaveFile file(fileName);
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
    for (const QString &name : names)
        if (!problem(name).isEmpty())
            return false;
    if (names.isEmpty())
        return removeFile(fileName);
    return writeLinesAtomically(fileName, names);
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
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

namespace ResultStore {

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
    return readNames(classesFile, classNameProblem);
}

bool saveClassNames(const QStringList &names)
{
    return writeList(classesFile, names, classNameProblem);
}

QStringList loadPupilNames(const QString &className)
{
    const QString fileName = pupilListFileName(className);
    return fileName.isEmpty() ? QStringList() : readNames(fileName, pupilNameProblem);
}

bool savePupilNames(const QString &className, const QStringList &names)
{
    const QString fileName = pupilListFileName(className);
    return !fileName.isEmpty() && writeList(fileName, names, pupilNameProblem);
}

bool hasPupilList(const QString &className)
{
    const QString fileName = pupilListFileName(className);
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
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

bool appendResult(const QString &pupilName, const ResultRecord &record, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = QStringLiteral("Le résultat n'a pas été enregistré : ") + reason;
        return false;
    };
    const QString problem = pupilNameProblem(pupilName);
    if (!problem.isEmpty())
        return fail(problem);
    const QString fileName = resultsFileName(pupilName);

    QFile file(fileName);
    const bool existed = QFileInfo::exists(fileName);
    // Unbuffered, so that a short write is seen here and can be undone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return fail(QStringLiteral("le fichier « %1 » ne peut pas être ouvert en écriture.")
                        .arg(fileName));
    const qint64 oldSize = file.size();
    const QByteArray bytes = encode(formatResultLine(record)) + "\r\n\r\n";
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // Leave no half record behind (a full disk, for instance), and no
        // empty results file when this append created it.
        if (existed)
            file.resize(oldSize);
        else
            file.remove();
        return fail(QStringLiteral("l'écriture dans le fichier « %1 » a échoué "
                                   "(disque plein ou protégé ?).")
                        .arg(fileName));
    }
    file.close();
    if (error)
        error->clear();
    return true;
}

bool hasResults(const QString &pupilName)
{
    const QString fileName = resultsFileName(pupilName);
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

QString readResultsText(const QString &pupilName)
{
    const QString fileName = resultsFileName(pupilName);
    return fileName.isEmpty() ? QString() : readText(fileName);
}

QStringList readResultLines(const QString &pupilName)
{
    return splitLines(readResultsText(pupilName));
}

bool forEachResultLine(const QString &pupilName, const std::function<bool(const QString &line)> &visit)
{
    if (!hasResults(pupilName))
        return false;
    for (const QString &line : readResultLines(pupilName))
        if (!visit(line))
            break;
    return true;
}

bool deleteResults(const QString &pupilName)
{
    const QString fileName = resultsFileName(pupilName);
    return !fileName.isEmpty() && removeFile(fileName);
}

namespace {

// Rewrites a list file without every entry equal to the name. The file is
// deleted when, and only when, nothing would be left; answers whether it was.
bool removeFromList(const QString &fileName, const QString &name)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    // Every other line is kept as it is, even one that is not a usable name.
    QStringList names = readLines(fileName);
    names.removeAll(QString());
    QStringList kept;
    for (const QString &entry : names)
        if (entry != name)
            kept.append(entry);
    if (kept.isEmpty())
        return QFile::remove(fileName);
    if (kept.size() != names.size())
        writeLinesAtomically(fileName, kept);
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
    return !fileName.isEmpty() && removeFile(fileName);
}

std::optional<DefaultPupil> loadDefaultPupil()
{
    const QStringList lines = readLines(defaultFile);
    if (lines.size() < 2 || !classNameProblem(lines.at(0)).isEmpty()
        || !pupilNameProblem(lines.at(1)).isEmpty())
        return std::nullopt;
    return DefaultPupil{lines.at(0), lines.at(1)};
}

bool saveDefaultPupil(const QString &className, const QString &pupilName)
{
    if (!classNameProblem(className).isEmpty() || !pupilNameProblem(pupilName).isEmpty())
        return false;
    return writeLinesAtomically(defaultFile, {className, pupilName});
}

bool removeDefaultPupil()
{
    return removeFile(defaultFile);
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
