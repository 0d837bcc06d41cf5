#include "records/NameRules.h"

#include "records/FileLock.h"
#include "records/RecordText.h"

#include <QStringList>
#include <algorithm>
#include <cstring>

namespace quillaro {

namespace {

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
    const QString bad = RecordText::firstUnencodable(name);
    if (!bad.isEmpty())
        return QStringLiteral("Le nom contient « %1 », un caractère qui ne peut pas être enregistré.")
            .arg(bad);
    return {};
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

namespace {

// The most bytes a file name built from a class or pupil name adds to it:
// the prefix of a pupil list, an extension (".txt", ".csv"), and the
// longest suffix of the files made beside a record file while it changes
// (the temporary file of a rewrite, the removal lock of a stale lock).
qsizetype addedFileNameBytes()
{
    const QStringList prefixes{QStringLiteral("ELEVES")};
    const QStringList suffixes{QLatin1String(RecordText::temporaryInfix)
                                   + QString(RecordText::temporaryRandomLength, QLatin1Char('x')),
                               FileLock::removalLockFileName(QString())};
    qsizetype prefix = 0;
    for (const QString &p : prefixes)
        prefix = std::max(prefix, p.toUtf8().size());
    qsizetype suffix = 0;
    for (const QString &s : suffixes)
        suffix = std::max(suffix, s.toUtf8().size());
    return prefix + qsizetype(std::strlen(".txt")) + suffix;
}

} // namespace

QString nameLengthProblem(const QString &name)
{
    if (name.size() > maxNameLength)
        return QStringLiteral("Le nom est trop long : il a %1 caractères, et un nom ne peut pas en avoir plus de %2.")
            .arg(name.size())
            .arg(maxNameLength);
    // File names are counted in bytes (UTF-8) on the disk and the server.
    const qsizetype bytes = name.toUtf8().size();
    const qsizetype allowed = maxFileNameBytes - addedFileNameBytes();
    if (bytes <= allowed)
        return {};
    return QStringLiteral("Le nom est trop long pour servir de nom de fichier : il occupe %1 octets (un caractère "
                          "accentué en occupe 2, « ’ » ou « € » 3), et un nom ne peut pas en occuper plus de %2.")
        .arg(bytes)
        .arg(allowed);
}

} // namespace quillaro
