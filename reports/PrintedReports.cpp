// The two printed reports: the results of the pupil shown on the first
// start page, and the results of one level for every pupil of the class.

#include "reports/PrintedReports.h"

#include "core/Features.h"
#include "core/NumberText.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "app/StartPages.h"
#include "core/TeacherLock.h"
#include "records/ResultStore.h"
#include "reports/ResultsListing.h"

#include <QInputDialog>
#include <cmath>

namespace quillaro {

namespace Reports {

namespace {
// Levels run from 1 to kLastLevel; levelAnswer and levelTitle both turn away any number outside
// that range, and kLevelTitles holds exactly one title per level.
constexpr int kLastLevel = 14;

// Entry i is the title of level i + 1, stored as UTF-8 bytes because some titles carry accents.
const char *const kLevelTitles[kLastLevel] = {
    "Ecrire le produit correspondant au quadrillage",
    "Colorier le quadrillage correspondant au produit",
    "Calculer le produit de deux nombres de 1 chiffre avec quadrillage",
    "Calculer le produit de deux nombres de 1 chiffre sans quadrillage",
    "Calculer le produit d'un nombre entre 10 et 20 par un nombre de 1 chiffre",
    "Calculer le produit d'un nombre de dizaines par un nombre de 1 chiffre",
    "Calculer le produit d'un nombre de 2 chiffres par un nombre de 1 chiffre",
    // Levels 8 to 14: as the second start page describes them.
    "Calculer le produit d'un nb de 2 chiffres par un nb de 1 chiffre sans tableau",
    "Calculer le produit d'un nombre de 3 chiffres par un nombre de 1 chiffre",
    "Calculer le produit de 2 nombres de 2 chiffres avec tableau",
    "Calculer le produit de 2 nombres de 2 chiffres sans tableau",
    "Calculer le produit d'un nb de 3 chiffres par un nb de 2 chiffres",
    "Calculer le produit de 2 nombres entiers de 3 chiffres",
    "Calculer le produit d'un nombre décimal par un nombre entier",
};
} // namespace

QString headingLine()
{
    // Runs of 7, 21, 44 and 47 spaces around the four words give 7+6+21+5+44+4+47+6 = 140
    // characters; lengthening one run moves every heading after it.
    return QString(7, QLatin1Char(' ')) + QStringLiteral("Niveau") + QString(21, QLatin1Char(' '))
           + QStringLiteral("Score") + QString(44, QLatin1Char(' ')) + QStringLiteral("Date")
           + QString(47, QLatin1Char(' ')) + QStringLiteral("Tables");
}

std::optional<int> levelAnswer(const QString &answer)
{
    const double value = cellValue(answer);
    // The negated range test also turns away a NaN, since every comparison with it is false; 4.5
    // fails the floor test and 15 the range test, so both give nothing.
    if (!(value >= 1 && value <= kLastLevel) || value != std::floor(value))
        return std::nullopt;
    return int(value);
}

QString levelTitle(int level)
{
    // Outside 1 to 14 the title is empty rather than an out-of-range read of the array.
    if (level < 1 || level > kLastLevel)
        return QString();
    return QString::fromUtf8(kLevelTitles[level - 1]);
}

} // namespace Reports

namespace {
void printerReady(QWidget *page)
{
    Msg::notice(page, QStringLiteral("L'imprimante est-elle prête ?"));
}
} // namespace

void printPupilReport()
{
    TeacherLock::lock();
    QWidget *page = Shell::firstPage();
    // The printer question comes first, so it is asked even when the checks below then print
    // nothing.
    printerReady(page);
    // The pupil shown on the first start page, as for every teacher item.
    const QString pupil = Shell::pupilName();
    if (pupil.isEmpty()) {
        Msg::notice(page, QStringLiteral("Aucun élève n'est choisi : il n'y a rien à imprimer."));
        return;
    }
    // A name that cannot name a file of its own is refused before any results file is looked at.
    const QString problem = pupilNameProblem(pupil);
    if (!problem.isEmpty()) {
        Msg::error(page, problem);
        return;
    }
    if (!ResultStore::hasResults(pupil)) {
        Msg::notice(page, QStringLiteral("%1 n'a encore aucun résultat : il n'y a rien à imprimer.").arg(pupil));
        return;
    }

    PrintDocument doc;
    // Font settings are made on PrintDocument itself, not on doc, and hold for every print that
    // follows until changed: the title in Times New Roman 14 underlined, the heading at 10, the
    // result lines in Courier New 12.
    PrintDocument::setFontName(QStringLiteral("Times New Roman"));
    PrintDocument::setFontSize(14);
    doc.print(QString());
    PrintDocument::setUnderline(true);
    doc.print(QStringLiteral("Résultats de ") + pupil);
    doc.print(QString());
    PrintDocument::setFontSize(10);
    PrintDocument::setUnderline(false);
    doc.print(Reports::headingLine());
    PrintDocument::setFontName(QStringLiteral("Courier New"));
    PrintDocument::setFontSize(12);
    // The callback never answers false, so the walk is never cut short here, unlike the capped
    // lines of the class report.
    ResultStore::forEachResultLine(pupil, [&doc](const QString &line) {
        doc.print(line);
        return true;
    });
    doc.endDocument(page);
}

void printClassReport()
{
    TeacherLock::lock();
    QWidget *page = Shell::firstPage();
    printerReady(page);

    std::optional<int> level;
    // Asks again until an answer names a level from 1 to 14; a wrong answer brings the same
    // question back with no message, and only Cancel leaves.
    while (!level) {
        bool accepted = false;
        const QString answer =
            QInputDialog::getText(page, QStringLiteral("Choix du niveau"), QStringLiteral("Tapez le niveau choisi (Ex : 4)"),
                                  QLineEdit::Normal, QString(), &accepted);
        if (!accepted)
            return; // Cancel ends the report, nothing printed
        level = Reports::levelAnswer(answer);
    }

    const QString className = Shell::className();
    if (className.isEmpty()) {
        Msg::error(page, QStringLiteral("Vous n'avez pas choisi le nom de la classe !"));
        return;
    }
    const QString problem = classNameProblem(className);
    if (!problem.isEmpty()) {
        Msg::error(page, problem);
        return;
    }

    // The number rewritten from the parsed level, so an answer of "04" or "4.0" is looked for as
    // "4", the form compared exactly with the level keys of the result lines.
    const QString levelText = QString::number(*level);
    PrintDocument doc;
    doc.print(QString());
    PrintDocument::setFontName(QStringLiteral("Times New Roman"));
    PrintDocument::setFontSize(16);
    PrintDocument::setUnderline(true);
    PrintDocument::setItalic(true);
    doc.print(levelText + QStringLiteral("   "), false);
    doc.print(Reports::levelTitle(*level));
    PrintDocument::setUnderline(false);
    PrintDocument::setFontSize(12);
    doc.print(QString());
    PrintDocument::setItalic(false);
    PrintDocument::setBold(true);
    doc.print(QString());
    PrintDocument::setBold(false);
    PrintDocument::setFontSize(10);
    doc.print(Reports::headingLine());

    // Without a pupil list the report holds only its title and heading line.
    if (ResultStore::hasPupilList(className)) {
        const QStringList pupils = ResultStore::loadPupilNames(className);
        for (const QString &pupil : pupils) {
            // The fonts are set again for each pupil because the previous pupil's lines left
            // Courier New 12, without underline, in force.
            PrintDocument::setFontName(QStringLiteral("Times New Roman"));
            PrintDocument::setFontSize(14);
            doc.print(QString());
            PrintDocument::setUnderline(true);
            doc.print(QStringLiteral("Résultats de ") + pupil);
            PrintDocument::setFontName(QStringLiteral("Courier New"));
            PrintDocument::setFontSize(12);
            PrintDocument::setUnderline(false);
            // At most latestRecordsShown() lines per pupil, under a note when older ones are left
            // out; a pupil whose name cannot name a file gets none.
            const QStringList lines = pupilLinesForLevel(pupil, levelText);
            for (const QString &line : lines)
                doc.print(line);
        }
    }
    doc.endDocument(page);
}

} // namespace quillaro
