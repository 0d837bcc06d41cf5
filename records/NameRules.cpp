#include "records/NameRules.h"

#include "records/RecordText.h"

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

QString nameLengthProblem(const QString &name)
{
    if (name.size() <= maxNameLength)
        return {};
    return QStringLiteral("Le nom est trop long : il a %1 caractères, et un nom ne peut pas en avoir plus de %2.")
        .arg(name.size())
        .arg(maxNameLength);
}

} // namespace quillaro
