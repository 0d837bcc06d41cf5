#include "records/Mistakes.h"

#include "records/ResultStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace quillaro {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
const char *const kPlaces[] = {"dizaines", "centaines", "milliers"};

bool isKnownCode(const QString &code)
{
    static const QRegularExpression table(QStringLiteral("^table:[0-9]x[0-9]$"));
    static const QStringList others = {
        QStringLiteral("retenue:dizaines"), QStringLiteral("retenue:centaines"),
        QStringLiteral("retenue:milliers"), QStringLiteral("partiel:1"),
        QStringLiteral("partiel:2"),        QStringLiteral("partiel:3"),
        QStringLiteral("somme"),            QStringLiteral("virgule"),
        QStringLiteral("quadrillage")};
    return others.contains(code) || table.match(code).hasMatch();
}

} // namespace

void Diagnosis::addTable(int a, int b)
{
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
    if (right)
        return codes;
    for (const auto &[a, b] : tables)
        codes << QStringLiteral("table:%1x%2").arg(a).arg(b);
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
    return ok && n >= 1 && n <= 14 ? n : 0;
}

namespace MistakeStore {

QString folderName()
{
    return QStringLiteral("Diagnostic");
}

QString fileName(const QString &pupilName)
{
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
    return QStringList{e.when.toString(kDateFormat),
                       e.level,
                       e.product,
                       QString::number(e.attempt),
                       e.right ? QStringLiteral("1") : QStringLiteral("0"),
                       e.codes.join(QLatin1Char(' '))}
        .join(QLatin1Char(';'));
}

std::optional<MistakeEntry> parseLine(const QString &line)
{
    static const QRegularExpression product(QStringLiteral("^[0-9]+(,[0-9]+)?x[0-9]+$"));
    const QStringList f = line.split(QLatin1Char(';'));
    if (f.size() != 6)
        return std::nullopt;
    MistakeEntry e;
    e.when = QDateTime::fromString(f[0], kDateFormat);
    if (!e.when.isValid())
        return std::nullopt;
    e.level = f[1];
    if (!e.isDrill() && (e.levelNumber() == 0 || QString::number(e.levelNumber()) != e.level))
        return std::nullopt;
    e.product = f[2];
    if (!product.match(e.product).hasMatch())
        return std::nullopt;
    if (f[3] != QLatin1String("1") && f[3] != QLatin1String("2"))
        return std::nullopt;
    e.attempt = f[3].toInt();
    if (f[4] != QLatin1String("1") && f[4] != QLatin1String("0"))
        return std::nullopt;
    e.right = f[4] == QLatin1String("1");
    if (!f[5].isEmpty())
        e.codes = f[5].split(QLatin1Char(' '));
    for (const QString &code : e.codes)
        if (!isKnownCode(code))
            return std::nullopt;
    // A right answer has no code, a wrong one at least one.
    if (e.right != e.codes.isEmpty())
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
    if (!QDir().mkpath(folderName()))
        return fail(QStringLiteral("le dossier « %1 » ne peut pas être créé.").arg(folderName()));

    QFile file(name);
    const bool existed = QFileInfo::exists(name);
    // Unbuffered, so that a short write is seen here and can be undone.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return fail(QStringLiteral("le fichier « %1 » ne peut pas être ouvert en écriture.").arg(name));
    const qint64 oldSize = file.size();
    QByteArray bytes;
    if (oldSize == 0) {
        bytes = header().toUtf8() + "\r\n";
    } else {
        // A line cut short by an earlier failure must not swallow this one.
        char last = 0;
        if (file.seek(oldSize - 1) && file.getChar(&last) && last != '\n')
            bytes = "\r\n";
    }
    bytes += formatLine(entry).toUtf8() + "\r\n";
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (existed)
            file.resize(oldSize);
        else
            file.remove();
        return fail(QStringLiteral("l'écriture dans le fichier « %1 » a échoué (disque plein ou protégé ?).")
                        .arg(name));
    }
    file.close();
    if (error)
        error->clear();
    return true;
}

bool forEachEntry(const QString &pupilName, const std::function<void(const MistakeEntry &)> &visit)
{
    const QString name = fileName(pupilName);
    if (name.isEmpty() || !QFileInfo(name).isFile())
        return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Line by line: memory stays bounded whatever the size of the file. A
    // record line is short; anything much longer is damage and skipped.
    constexpr qint64 kLongest = 4096;
    while (!file.atEnd()) {
        QByteArray raw = file.readLine(kLongest);
        if (!raw.endsWith('\n')) {
            // An overlong line (its rest is skipped too), or a last line
            // cut short: not a whole record.
            while (!file.atEnd() && !file.readLine(kLongest).endsWith('\n')) {
            }
            continue;
        }
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        if (raw.contains('\0'))
            continue;
        if (const auto entry = parseLine(QString::fromUtf8(raw)))
            visit(*entry);
    }
    return true;
}

bool exists(const QString &pupilName)
{
    const QString name = fileName(pupilName);
    return !name.isEmpty() && QFileInfo(name).isFile();
}

bool remove(const QString &pupilName)
{
    const QString name = fileName(pupilName);
    if (name.isEmpty())
        return true;
    return !QFileInfo::exists(name) || QFile::remove(name);
}

} // namespace MistakeStore
} // namespace quillaro
