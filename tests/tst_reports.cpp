/*
 * Checks the printed pupil and class reports by forcing every print into a PDF and reading its
 * text back. writeClass lays out one class of three pupils whose results files hold lines of
 * levels 1, 4, 7 and 12. The report tests open the first page, usually enter the teacher password,
 * trigger a report and compare the boxes answered through withInputs. The printed text is
 * flattened by printed and checked with inOrder, so titles, heading and result lines must come in
 * sequence. Other tests check the heading's columns, how a typed level is read, the page margins
 * through pdftotext's word boxes, and the error and leftover files when the PDF cannot be written.
 */
#include "TeacherFixtures.h"

#include "core/Features.h"
#include "core/Platform.h"
#include "app/Startup.h"
#include "reports/PrintedReports.h"
#include "records/ResultStore.h"

#include <QDir>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRegularExpression>

using namespace quillaro;
using namespace testing;

namespace {
// Name the forced PDF gets; printed and the failure checks look for it under this name in the
// folder they check.
const QString kPdf = QStringLiteral("rapport.pdf");
// First box of each report, before any question; every expected list of boxes in this file starts
// with it.
const QString kReady = QStringLiteral("L'imprimante est-elle prête ?");
// Question the class report asks for its level, once per answer given, so a row with five answers
// expects it five times.
const QString kAsk = QStringLiteral("Choix du niveau: Tapez le niveau choisi (Ex : 4)");
// The notice of a PDF written in the documents folder: the test's home has
// no documents folder, so the PDF goes to the data folder, named in full.
QString saved(const WorkDir &dir)
{
    return QStringLiteral("Aucune imprimante n'est installée : le document a été enregistré dans le fichier ")
           + dir.file(kPdf);
}

// Léa's lines are written as levels 7, 1, 12, so a level report must pick one of them out of the
// middle of the file; kLea12 is spelled out in full rather than built by resultLine.
const QString kLea7 = resultLine(7, 80, QStringLiteral("02/10/2006"));
const QString kLea1 = resultLine(1, 60, QStringLiteral("03/10/2006"), QStringLiteral("Toutes les tables"));
const QString kLea12 = QStringLiteral("   12          100              04/10/2006          2 3 ");
// Hugo has two lines of level 4 and none of any other, so level 4 lists both and levels 1, 12 and
// 14 list none of his.
const QString kHugo4 = resultLine(4, 72);
const QString kHugo4b = resultLine(4, 96, QStringLiteral("06/03/2007"), QStringLiteral("8 9 "));

// Class CM1 lists Léa, Hugo and Zoé in that file order; Zoé gets no results file, which the
// nothing-to-print case relies on, and pupilShown becomes the pupil of DEFAUT.txt.
void writeClass(const WorkDir &dir, const QString &pupilShown)
{
    dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
    dir.write(QStringLiteral("ELEVESCM1.txt"),
              crlf({QStringLiteral("Léa"), QStringLiteral("Hugo"), QStringLiteral("Zoé")}));
    dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), pupilShown}));
    dir.write(QStringLiteral("Léa.txt"), results({kLea7, kLea1, kLea12}));
    dir.write(QStringLiteral("Hugo.txt"), results({kHugo4, kHugo4b}));
}

// The printed text with every run of blanks made one blank.
QString printed(const WorkDir &dir)
{
    // A missing PDF yields a marker text, so a comparison fails with a readable text in its
    // message.
    if (!dir.exists(kPdf))
        return QStringLiteral("<no PDF>");
    return pdfText(dir.file(kPdf)).simplified();
}

// Whether the texts appear in this order in the printed text.
bool inOrder(const QString &text, const QStringList &parts)
{
    // Each part is searched from just past the previous match, in its simplified form to match the
    // flattened text: in "Niveau Score Date" with parts {"Score", "Niveau"}, Score is found at 7,
    // from becomes 12, and Niveau is not found after 12, so the result is false.
    qsizetype from = 0;
    for (const QString &part : parts) {
        const qsizetype at = text.indexOf(part.simplified(), from);
        if (at < 0) {
            qWarning() << "missing or out of order:" << part.simplified();
            return false;
        }
        from = at + part.simplified().size();
    }
    return true;
}

// The teacher's result items of the first page that are enabled.
QStringList teacherItemsEnabled()
{
    // Lists which of the seven result items are enabled; the report tests expect all seven after
    // the password and none once a report has run.
    return enabledItems(firstPage(),
                        {QStringLiteral("mnuImpRésultElèveChoisi"), QStringLiteral("mnuLectRésultElèves"),
                         QStringLiteral("mnuImpRésultatsElèves"), QStringLiteral("mnuSupRésultElevChoisi"),
                         QStringLiteral("mnuSuppRésultatsElèves"), QStringLiteral("mnuEleveDefaut"),
                         QStringLiteral("mnuEnleverEleveDefaut")});
}
} // namespace

class TestReports : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        isolateTeacherSettings(m_settings);
        // Every print goes to a PDF named kPdf for the whole run, so the tests read the document
        // back instead of needing a printer.
        PrintDocument::setForcePdf(true);
        PrintDocument::setPdfFileName(kPdf);
    }
    // Each test starts with no window left open by the one before.
    void cleanup() { closeAllWindows(); }

    void headingLine()
    {
        const QString heading = Reports::headingLine();
        // The heading is 140 characters: Niveau at 7, Score 6 + 21 further at 34, Date 5 + 44
        // further at 83, and Tables at 134 so that it ends on the last column.
        QCOMPARE(heading.size(), 140);
        QCOMPARE(heading.indexOf(QStringLiteral("Niveau")), 7);
        QCOMPARE(heading.indexOf(QStringLiteral("Score")), 7 + 6 + 21);
        QCOMPARE(heading.indexOf(QStringLiteral("Date")), 7 + 6 + 21 + 5 + 44);
        QCOMPARE(heading.indexOf(QStringLiteral("Tables")), 140 - 6);
        QCOMPARE(heading.simplified(), QStringLiteral("Niveau Score Date Tables"));
    }

    void levelAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("level"); // 0: asked again
        QTest::newRow("4") << "4" << 4;
        QTest::newRow("04") << "04" << 4;
        QTest::newRow("4.0") << "4.0" << 4;
        QTest::newRow("blanks around") << " 7 " << 7;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("13") << "13" << 13;
        QTest::newRow("14") << "14" << 14;
        // Leading digits are taken and trailing letters dropped, yet 4.5 is refused as not whole
        // and 15 as beyond the range of 1 to 14.
        QTest::newRow("number then letters") << "12b" << 12;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("15") << "15" << 0;
        QTest::newRow("negative") << "-4" << 0;
        QTest::newRow("not whole") << "4.5" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("nothing") << "" << 0;
    }

    void levelAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(int, level);
        // value_or(0) turns a refused answer into 0, a level no accepted answer can give.
        QCOMPARE(Reports::levelAnswer(answer).value_or(0), level);
    }

    void everyLevelHasATitle()
    {
        // Every level levelAnswer accepts needs a title for the class report's first line.
        for (int level = 1; level <= 14; ++level)
            QVERIFY2(!Reports::levelTitle(level).isEmpty(), qPrintable(QString::number(level)));
        QCOMPARE(Reports::levelTitle(4), QStringLiteral("Calculer le produit de deux nombres de 1 chiffre sans quadrillage"));
        QCOMPARE(Reports::levelTitle(14), QStringLiteral("Calculer le produit d'un nombre décimal par un nombre entier"));
    }

    // The pupil report prints the pupil shown on the first page (here read
    // from "DEFAUT.txt", never confirmed in the pupil dialog): title,
    // heading, then every line of the file, and locks the teacher items.
    void pupilReport()
    {
        WorkDir dir;
        writeClass(dir, QStringLiteral("Hugo"));
        openFirstStartPage();
        enterPassword(kStartingPassword);
        // The password enables all seven items; the check after printing shows the report locks
        // them again.
        QCOMPARE(teacherItemsEnabled().size(), 7);

        QAction *print = item(firstPage(), QStringLiteral("mnuImpRésultElèveChoisi"));
        // No input is answered: the pupil report asks no question, only shows readiness and the
        // saved notice.
        QCOMPARE(withInputs([&] { print->trigger(); }, {}), QStringList({kReady, saved(dir)}));
        QCOMPARE(teacherItemsEnabled(), QStringList());

        const QString text = printed(dir);
        QVERIFY2(inOrder(text, {QStringLiteral("Résultats de Hugo"), QStringLiteral("Niveau Score Date Tables"),
                                kHugo4, kHugo4b}),
                 qPrintable(text));
        // Léa's name is absent, so only the shown pupil's file is printed.
        QVERIFY(!text.contains(QStringLiteral("Léa")));
    }

    // With nothing to print, a notice says so and no document is made.
    void pupilReportWithNothingToPrint_data()
    {
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no pupil shown") << "" << "Aucun élève n'est choisi : il n'y a rien à imprimer.";
        QTest::newRow("no results") << "Zoé" << "Zoé n'a encore aucun résultat : il n'y a rien à imprimer.";
    }

    void pupilReportWithNothingToPrint()
    {
        QFETCH(QString, pupil);
        QFETCH(QString, notice);
        WorkDir dir;
        writeClass(dir, QStringLiteral("Hugo"));
        openFirstStartPage();
        // The label is set directly, so the shown pupil need not come from DEFAUT.txt; an empty
        // text stands for no pupil, and Zoé has no results file.
        Shell::firstPage()->pupilLabel()->setText(pupil);
        // The report is called directly, as no password is entered in this test.
        QCOMPARE(withInputs([] { printPupilReport(); }, {}), QStringList({kReady, notice}));
        QVERIFY(!dir.exists(kPdf));
    }

    // The class report asks until it gets a level from 1 to 14, then
    // prints the level and its title, the heading and, for every pupil of
    // the list in file order, a title and the pupil's lines of that level.
    void classReport_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        const QString heading = QStringLiteral("Niveau Score Date Tables");
        const QString lea = QStringLiteral("Résultats de Léa");
        const QString hugo = QStringLiteral("Résultats de Hugo");
        const QString zoe = QStringLiteral("Résultats de Zoé");
        QTest::newRow("wrong answers, then 1")
            << QStringList{"0", "abc", "15", "", "1"}
            << QStringList{"1 Ecrire le produit correspondant au quadrillage", heading, lea, kLea1, hugo, zoe}
            << QStringList{kLea12, kLea7, kHugo4};
        QTest::newRow("04 is level 4") << QStringList{"04"}
            << QStringList{"4 Calculer le produit de deux nombres de 1 chiffre sans quadrillage", heading, lea,
                           hugo, kHugo4, kHugo4b, zoe}
            << QStringList{"04", kLea7, "n'existe pas"};
        QTest::newRow("12") << QStringList{"12"}
            << QStringList{"12 Calculer le produit d'un nb de 3 chiffres par un nb de 2 chiffres", heading, lea,
                           kLea12, hugo, zoe}
            << QStringList{kLea1, kHugo4};
        QTest::newRow("14") << QStringList{"14"}
            << QStringList{"14 Calculer le produit d'un nombre décimal par un nombre entier", lea, hugo, zoe}
            << QStringList{kLea1, kLea12, kHugo4};
    }

    void classReport()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        WorkDir dir;
        writeClass(dir, QStringLiteral("Hugo"));
        openFirstStartPage();
        enterPassword(kStartingPassword);
        QAction *print = item(firstPage(), QStringLiteral("mnuImpRésultatsElèves"));
        // Expected boxes are readiness, one level question per answer, then the saved notice; the
        // first row's five answers give seven boxes.
        QStringList seen = QStringList{kReady} + QStringList(answers.size(), kAsk) + QStringList{saved(dir)};
        QCOMPARE(withInputs([&] { print->trigger(); }, answers), seen);
        QCOMPARE(teacherItemsEnabled(), QStringList());

        const QString text = printed(dir);
        QVERIFY2(inOrder(text, expected), qPrintable(text));
        // Absent parts are checked in simplified form, like the printed text, so a line of another
        // level would be caught.
        for (const QString &part : absent)
            QVERIFY2(!text.contains(part.simplified()), qPrintable(part));
    }

    void classReportCancelled()
    {
        WorkDir dir;
        writeClass(dir, QStringLiteral("Hugo"));
        openFirstStartPage();
        // One answer of 0 is refused and the question comes a second time; with no further answer
        // the report makes no PDF.
        QCOMPARE(withInputs([] { printClassReport(); }, {QStringLiteral("0")}), QStringList({kReady, kAsk, kAsk}));
        QVERIFY(!dir.exists(kPdf));
    }

    void classReportWithoutClass()
    {
        WorkDir dir;
        openFirstStartPage();
        // No CLASSES or DEFAUT file is written, so no class is chosen; the level is asked before
        // the missing class is reported.
        QCOMPARE(withInputs([] { printClassReport(); }, {QStringLiteral("4")}),
                 QStringList({kReady, kAsk, QStringLiteral("Vous n'avez pas choisi le nom de la classe !")}));
        QVERIFY(!dir.exists(kPdf));
    }

    // A class without a pupil list: the title and the heading only.
    void classReportWithoutList()
    {
        WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CE2"), QStringLiteral("Léa")}));
        openFirstStartPage();
        // With no ELEVESCE2 file the whole text is the level line and the heading, with no pupil
        // title at all.
        QCOMPARE(withInputs([] { printClassReport(); }, {QStringLiteral("4")}), QStringList({kReady, kAsk, saved(dir)}));
        const QString text = printed(dir);
        QCOMPARE(text, QStringLiteral("4 Calculer le produit de deux nombres de 1 chiffre sans quadrillage "
                                      "Niveau Score Date Tables"));
    }

    // Every word of every page stands at least about 15 mm from each edge
    // of the paper, and each printed line keeps its whole content.
    void pagesKeepMargins()
    {
        WorkDir dir;
        writeClass(dir, QStringLiteral("Hugo"));
        QStringList lines;
        // Eighty lines of Hugo's make the report run past one page, which the pages check below
        // requires.
        for (int i = 0; i < 40; ++i)
            lines << kHugo4 << kHugo4b;
        dir.write(QStringLiteral("Hugo.txt"), results(lines));
        openFirstStartPage();
        enterPassword(kStartingPassword);
        QCOMPARE(withInputs([] { printPupilReport(); }, {}), QStringList({kReady, saved(dir)}));

        QProcess process;
        // pdftotext -bbox writes each word's box in points from the page's top-left corner, under
        // a page element giving the page size.
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), dir.file(kPdf), QStringLiteral("-")});
        QVERIFY(process.waitForFinished(60000) && process.exitCode() == 0);
        const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
        // 14 mm, about 39.7 points, is checked, leaving a millimetre under the 15 mm the margins
        // aim at.
        const double margin = 14.0 / 25.4 * 72; // points
        static const QRegularExpression pageRe(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
        static const QRegularExpression wordRe(QStringLiteral(
            "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"));
        int pages = 0;
        int words = 0;
        // Splitting on the page tag leaves the text before the first page as a chunk pageRe does
        // not match, and it is skipped.
        const QStringList pageTexts = boxes.split(QStringLiteral("<page "), Qt::SkipEmptyParts);
        for (const QString &chunk : pageTexts) {
            const auto page = pageRe.match(QStringLiteral("<page ") + chunk);
            if (!page.hasMatch())
                continue;
            ++pages;
            const double width = page.captured(1).toDouble();
            const double height = page.captured(2).toDouble();
            auto it = wordRe.globalMatch(chunk);
            while (it.hasNext()) {
                const auto w = it.next();
                ++words;
                const QRectF box(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                 QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()));
                // Each word box must lie inside the page inset by the margin on all four sides; on
                // a page 595 points wide the allowed area runs from about 39.7 to 555.3 across.
                QVERIFY2(QRectF(margin, margin, width - 2 * margin, height - 2 * margin).contains(box),
                         qPrintable(QStringLiteral("page %1: a word at (%2, %3)-(%4, %5) on %6 x %7 pt")
                                        .arg(pages)
                                        .arg(box.left())
                                        .arg(box.top())
                                        .arg(box.right())
                                        .arg(box.bottom())
                                        .arg(width)
                                        .arg(height)));
            }
        }
        QVERIFY2(pages >= 2, "the report takes more than one page");
        QVERIFY(words > 0);
        // Nothing is cut or wrapped: each record line is printed whole.
        const QString text = printed(dir);
        // Forty whole copies of the longer line show that no line was cut or wrapped.
        QCOMPARE(text.count(kHugo4b.simplified()), 40);
    }

    // With no printer, a PDF that cannot be written whole (its disk
    // read-only, its folder protected, a write refused past a size limit)
    // is not announced: an error box names the file and says why, and no
    // PDF, nor any part of one, is left. (A real full disk, for every
    // printed document: tst_printfailures.)
    void pdfFailure_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("reason");
        const QString tooBig =
            QStringLiteral("le fichier est plus grand que ce que le disque accepte. Aucun fichier n'a été laissé.");
        QTest::newRow("read-only disk") << "read-only" << QStringLiteral("le disque est en lecture seule.");
        // Root may create the file in a protected folder, but not fill it.
        QTest::newRow("protected folder")
            << "protected" << (::geteuid() == 0 ? tooBig : QStringLiteral("vous n'avez pas le droit d'écrire dans ce dossier."));
        QTest::newRow("file size limit") << "full" << tooBig;
    }
    void pdfFailure()
    {
        QFETCH(QString, condition);
        QFETCH(QString, reason);
        WorkDir records;
        writeClass(records, QStringLiteral("Hugo"));
        // Records move to their own folder so that only the documents folder, where the PDF goes,
        // is made read-only or protected.
        ResultStore::setDataFolder(records.path());
        WorkDir documents;  // the working directory, where the PDF goes
        openFirstStartPage();
        enterPassword(kStartingPassword);

        std::optional<FileSizeLimit> limit;
        const QByteArray folder = QFile::encodeName(documents.path());
        // The read-only row mounts a small read-only tmpfs over the documents folder; without the
        // right to mount, the row is skipped.
        if (condition == QLatin1String("read-only")
            && ::mount("tmpfs", folder.constData(), "tmpfs", MS_RDONLY, "size=64k") != 0)
            QSKIP("needs root and a system that lets it mount a tmpfs");
        if (condition == QLatin1String("protected")) {
            ::chmod(folder.constData(), 0555);
            limit.emplace(0);
        }
        if (condition == QLatin1String("full"))
            limit.emplace(3000);
        const QStringList boxes
            = withInputs([] { item(firstPage(), QStringLiteral("mnuImpRésultElèveChoisi"))->trigger(); }, {});
        // Limit, permissions and data folder are restored before any comparison, since a failing
        // QCOMPARE returns at once and would leave them in place for later tests.
        limit.reset();
        ::chmod(folder.constData(), 0700);
        ResultStore::setDataFolder(QString());
        // Hidden files are listed too, so a partly written file left beside the PDF, hidden or
        // not, fails the last check.
        const QStringList left = QDir(documents.path()).entryList(QDir::Files | QDir::Hidden);
        if (condition == QLatin1String("read-only"))
            ::umount2(folder.constData(), MNT_DETACH);

        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0), kReady);
        // The second box must name the file between « and » and end with the reason of the row.
        QVERIFY2(boxes.at(1).startsWith(QStringLiteral("Le document n'a pas pu être enregistré dans le fichier « "))
                     && boxes.at(1).contains(kPdf) && boxes.at(1).endsWith(QStringLiteral(" » : ") + reason),
                 qPrintable(boxes.at(1)));
        QCOMPARE(left, QStringList());
    }

private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
