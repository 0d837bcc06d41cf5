// The views of the mistakes records: the sums behind them for a small
// fixture (grid shades and counts, steps, advice, table to practise, the
// period), then frmDifficultés and frmDifficultésClasse on the real pages.

#include "TeacherFixtures.h"

#include "app/Startup.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "records/MistakeSummary.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>

using namespace quillaro;
using namespace testing;

namespace {

// The fixed time every test runs at; thirty days before it is 2026-02-03 09:07:03, so all of
// Paul's 4 March lines fall in the default period and his 10 January line does not.
const QDateTime kNow(QDate(2026, 3, 5), QTime(9, 7, 3));
// The header of each pupil's mistakes file; each line below it gives the date, level, product,
// attempt, 1 or 0 for right, and the mistakes made.
const QByteArray kHeader = "date;niveau;produit;essai;juste;erreurs\r\n";

// Paul: 7 x 8 wrong then right, 6 x 7 wrong in the drill, a forgotten
// tens carry on 347 x 6, then right; 3 x 9 wrong two months ago; one
// damaged line.
const QByteArray kPaul = kHeader
                         + "2026-03-04T10:00:00;4;7x8;1;0;table:7x8\r\n"
                           "2026-03-04T10:01:00;4;7x8;2;1;\r\n"
                           "2026-03-04T10:02:00;table;6x7;1;0;table:6x7\r\n"
                           "2026-03-04T10:03:00;9;347x6;1;0;retenue:dizaines\r\n"
                           "2026-03-04T10:04:00;9;347x6;2;1;\r\n"
                           "2026-01-10T10:00:00;4;3x9;1;0;table:3x9\r\n"
                           "2026-03-04T10:05:00;4;9x9;1;0;tab\r\n";
// Léa's one wrong 8 × 7 is counted against 7 × 8, so the class view shows 7 × 8 wrong 2 times out
// of 3: Paul's 1 of 2 plus Léa's 1 of 1.
const QByteArray kLea = kHeader + "2026-03-04T11:00:00;4;8x7;1;0;table:7x8\r\n";

// Lays out a data folder with class CM1, its pupils Paul and Léa, a DEFAUT.txt listing CM1 then
// Paul, and one mistakes file per pupil under Diagnostic; the pupil view tests read Paul's file.
void writeClass(const WorkDir &dir)
{
    dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
    dir.write(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Paul"), QStringLiteral("Léa")}));
    dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Paul")}));
    QDir(dir.path()).mkdir(QStringLiteral("Diagnostic"));
    dir.write(QStringLiteral("Diagnostic/Paul.csv"), kPaul);
    dir.write(QStringLiteral("Diagnostic/Léa.csv"), kLea);
}

// Finds the grid square by object name, with the factors in the order given; cell(view, 7, 8)
// looks for "lblCase(7,8)".
QLabel *cell(QWidget *view, int a, int b)
{
    return child<QLabel>(view, QStringLiteral("lblCase(%1,%2)").arg(a).arg(b));
}

QColor background(QLabel *label)
{
    // A label that is not found gives an invalid colour, so the comparison fails instead of
    // dereferencing null.
    return label ? label->palette().color(QPalette::Window) : QColor();
}

QStringList items(QWidget *view)
{
    // Gathers the step lines shown in lstEtapes; the result is empty when the list is not found.
    QStringList texts;
    if (auto *list = child<QListWidget>(view, QStringLiteral("lstEtapes")))
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    return texts;
}

} // namespace

// Checks the mistake sums for Paul and Léa, the products each exercise counts, how the advice
// picks its words, and then the pupil and class windows, including their menu items and the
// printed page.
class TestDifficulties : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The teacher settings live in m_settings for the whole run, and printing writes
        // difficultes.pdf, which classView then looks for.
        isolateTeacherSettings(m_settings);
        PrintJob::setForcePdf(true);
        PrintJob::setPdfFileName(QStringLiteral("difficultes.pdf"));
    }
    // Each test sees the same now, so the thirty-day period always covers the same lines; cleanup
    // clears the fixed time again.
    void init() { Clock::setNow(kNow); }
    void cleanup()
    {
        // Closes any open views so that the next test does not find a frmDifficultés left open by
        // this one.
        closeAllWindows();
        Clock::setNow(std::nullopt);
    }

    void summaryOfOnePupil()
    {
        WorkDir dir;
        writeClass(dir);
        // With the start limit, 3 × 9 is left out and the damaged "tab" line is dropped, so 5 of
        // Paul's 7 lines count.
        MistakeSummary s(kNow.addDays(-30));
        s.addPupil(QStringLiteral("Paul"));
        QCOMPARE(s.entries(), 5);
        // 7 × 8 was wrong 1 time out of 2, and 8 × 7 gets the same shade. 6 × 7 is 1 wrong out of
        // 3: once wrong in the drill, then asked again in each of the two 347 × 6 attempts, whose
        // table products were right.
        QCOMPARE(s.shade(7, 8), ProductShade::OftenWrong);
        QCOMPARE(s.shade(8, 7), ProductShade::OftenWrong);
        QCOMPARE(s.shade(6, 7), ProductShade::SometimesWrong);
        // 3 × 6 was asked only inside 347 × 6 and was never wrong. 9 × 9 appears only on the
        // damaged line, and 3 × 9 falls outside the period.
        QCOMPARE(s.shade(3, 6), ProductShade::NeverWrong);
        QCOMPARE(s.shade(9, 9), ProductShade::NeverAsked);
        QCOMPARE(s.shade(3, 9), ProductShade::NeverAsked);
        QCOMPARE(s.toolTip(8, 7), QStringLiteral("7 × 8 : faux 1 fois sur 2"));
        QCOMPARE(s.toolTip(6, 7), QStringLiteral("6 × 7 : faux 1 fois sur 3"));
        // 347 x 6 carries 4 into the tens and 2 into the hundreds.
        QCOMPARE(s.stepLines(),
                 (QStringList{"Produits des tables faux : 2 fois sur 9 produits demandés",
                              "Retenue des dizaines oubliée ou fausse : 1 fois sur 2 réponses où il y en avait une",
                              "Retenue des centaines oubliée ou fausse : 0 fois sur 2 réponses où il y en avait une"}));
        // 7 is the factor shared by the two wrong products, 7 × 8 and 6 × 7.
        QCOMPARE(s.practiceTable(), 7);
        // 7 x 8 is red on the grid, 6 x 7 orange: the words say the same.
        QCOMPARE(s.advice(), QStringLiteral("Revois la table de 7 : 7 × 8 est souvent faux et 6 × 7 est parfois faux. "
                                            "Pense à ajouter la retenue dans les dizaines."));

        // A summary built with no start date takes every readable line: 6 in all, 3 × 9 among
        // them, wrong 1 time out of 1.
        MistakeSummary all;
        all.addPupil(QStringLiteral("Paul"));
        QCOMPARE(all.entries(), 6);
        // The tool tip writes the smaller factor first, even when it is asked as (9, 3).
        QCOMPARE(all.toolTip(9, 3), QStringLiteral("3 × 9 : faux 1 fois sur 1"));
    }

    void productsAsked_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("asked");
        // Products of two digits are written with the smaller factor first. Digits 0 and 1 give no
        // product: 40 × 3 counts only 3 × 4. Level 1 counts none. In 3,25 × 47, each of 3, 2 and 5
        // is multiplied by 4 and by 7, and the six pairs come out sorted.
        QTest::newRow("drill") << "table" << "8x7" << "7x8";
        QTest::newRow("tens") << "6" << "40x3" << "3x4";
        QTest::newRow("grid") << "1" << "4x3" << "";
        QTest::newRow("decimal") << "14" << "3,25x47" << "2x4 2x7 3x4 3x7 4x5 5x7";
    }

    void productsAsked()
    {
        QFETCH(QString, level);
        QFETCH(QString, product);
        QFETCH(QString, asked);
        // The answer is right with no mistakes, so only the level and the product change from row
        // to row.
        MistakeEntry e{kNow, level, product, 1, true, {}};
        QStringList pairs;
        for (const auto &[a, b] : MistakeSummary::productsAsked(e))
            pairs << QStringLiteral("%1x%2").arg(a).arg(b);
        QCOMPARE(pairs.join(' '), asked);
    }

    // The advice speaks as the grid colours (red "souvent", orange
    // "parfois"), names the step wrong most often in proportion, then in
    // number, and each count says what it counts: a carry counts where the
    // calculation had one.
    void adviceAndCounts_data()
    {
        QTest::addColumn<QStringList>("lines"); // niveau;produit;juste;erreurs
        QTest::addColumn<QString>("advice");
        QTest::addColumn<QStringList>("steps");
        // 5 × 9 was wrong 2 times out of 2, so it is "souvent". 5 × 6 was wrong 2 times out of 5,
        // so it is "parfois". That makes 4 wrong out of 7 table products.
        QTest::newRow("5 x 9 often, 5 x 6 sometimes")
            << QStringList{"table;9x5;0;table:5x9", "table;9x5;0;table:5x9", "table;6x5;0;table:5x6",
                           "table;6x5;0;table:5x6", "table;6x5;1;", "table;6x5;1;", "table;6x5;1;"}
            << "Revois la table de 5 : 5 × 9 est souvent faux et 5 × 6 est parfois faux."
            << QStringList{"Produits des tables faux : 4 fois sur 7 produits demandés"};
        // 5 × 6 is wrong 1 time out of 4 (25 %) and 5 × 9 is wrong 1 time out of 3 (33 %), so 5 ×
        // 9 is named first.
        QTest::newRow("both sometimes, the higher rate first")
            << QStringList{"table;6x5;0;table:5x6", "table;6x5;1;", "table;6x5;1;", "table;6x5;1;",
                           "table;9x5;0;table:5x9", "table;9x5;1;", "table;9x5;1;"}
            << "Revois la table de 5 : 5 × 9 et 5 × 6 sont parfois faux."
            << QStringList{"Produits des tables faux : 2 fois sur 7 produits demandés"};
        // 12 x 3 and 111 x 2 have no carry: only 47 x 6 and 215 x 9 count
        // for the tens, 215 x 9 alone for the hundreds.
        QTest::newRow("carries counted where there were some")
            << QStringList{"8;12x3;0;", "8;47x6;0;retenue:dizaines", "9;111x2;1;", "9;215x9;0;retenue:centaines"}
            << "Pense à ajouter la retenue dans les centaines."
            << QStringList{"Produits des tables faux : 0 fois sur 5 produits demandés",
                           "Retenue des dizaines oubliée ou fausse : 1 fois sur 2 réponses où il y en avait une",
                           "Retenue des centaines oubliée ou fausse : 1 fois sur 1 réponse où il y en avait une"};
        // 47 x 6 carries into the tens only, 152 x 4 into the hundreds only.
        QTest::newRow("the rate before the number")
            << QStringList{"8;47x6;0;retenue:dizaines", "8;47x6;0;retenue:dizaines", "8;47x6;1;", "8;47x6;1;",
                           "8;47x6;1;", "9;152x4;0;retenue:centaines"}
            << "Pense à ajouter la retenue dans les centaines."
            << QStringList{"Produits des tables faux : 0 fois sur 12 produits demandés",
                           "Retenue des dizaines oubliée ou fausse : 2 fois sur 5 réponses où il y en avait une",
                           "Retenue des centaines oubliée ou fausse : 1 fois sur 1 réponse où il y en avait une"};
        // The tens carry was missed 2 times out of 4 and the hundreds 1 time out of 2, both 50 %,
        // so the tens win with 2 misses against 1.
        QTest::newRow("the same rate: the number decides")
            << QStringList{"8;47x6;0;retenue:dizaines", "8;47x6;0;retenue:dizaines", "8;47x6;1;", "8;47x6;1;",
                           "9;152x4;0;retenue:centaines", "9;152x4;1;"}
            << "Pense à ajouter la retenue dans les dizaines."
            << QStringList{"Produits des tables faux : 0 fois sur 12 produits demandés",
                           "Retenue des dizaines oubliée ou fausse : 2 fois sur 4 réponses où il y en avait une",
                           "Retenue des centaines oubliée ou fausse : 1 fois sur 2 réponses où il y en avait une"};
        // 10 x 7 is no product of two digits: out of the grid, counted
        // on its own.
        QTest::newRow("the drill's products by 10")
            << QStringList{"table;10x7;0;table:10x7", "table;10x7;1;", "table;8x7;1;"}
            << "Pour multiplier par 10, écris un 0 à droite du nombre."
            << QStringList{"Produits des tables faux : 0 fois sur 1 produit demandé",
                           "Produits par 10 faux : 1 fois sur 2 réponses"};
    }

    void adviceAndCounts()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, advice);
        QFETCH(QStringList, steps);
        MistakeSummary s;
        for (const QString &line : lines) {
            // Turns "table;9x5;0;table:5x9" into the full record
            // "2026-03-04T10:00:00;table;9x5;1;0;table:5x9": the date goes in front and attempt 1
            // goes between the product and the right flag.
            const auto entry = MistakeStore::parseLine(QStringLiteral("2026-03-04T10:00:00;") + line.section(';', 0, 1)
                                                       + QStringLiteral(";1;") + line.section(';', 2));
            // A row whose line parseLine rejects fails here and names that line.
            QVERIFY2(entry, qPrintable(line));
            s.add(*entry);
        }
        QCOMPARE(s.advice(), advice);
        QCOMPARE(s.stepLines(), steps);
    }

    void nothingYet()
    {
        MistakeSummary s;
        // An empty summary gives 0 as the table to practise, no step lines, and advice saying that
        // nothing was recorded.
        QCOMPARE(s.practiceTable(), 0);
        QCOMPARE(s.stepLines(), QStringList());
        QCOMPARE(s.advice(), QStringLiteral("Aucun exercice enregistré pendant cette période."));
        // One right answer is enough to switch the advice to the "no mistakes" sentence.
        s.add(MistakeEntry{kNow, "4", "7x8", 1, true, {}});
        QCOMPARE(s.advice(), QStringLiteral("Aucune erreur pendant cette période : bravo, continue comme ça !"));
    }

    // "&Difficultés de l'élève choisi" is usable on both pages whenever a
    // pupil is shown, and found when the "&Elèves" menu opens.
    void pupilItemFollowsThePupilShown()
    {
        // No class is written here, so no pupil is shown at first.
        WorkDir dir;
        openFirstStartPage();
        const auto enabledOn = [](QWidget *page) {
            // The item's enabled state is read only after the menu's aboutToShow, the moment the
            // menu is checked.
            Q_EMIT child<QMenu>(page, QStringLiteral("mnuElèves"))->aboutToShow();
            return item(page, QStringLiteral("mnuDifficultésElève"))->isEnabled();
        };
        QVERIFY(!enabledOn(firstPage()));
        QVERIFY(!enabledOn(Shell::secondPage()));
        // Triggering the disabled item opens no view and brings up no notice.
        QCOMPARE(trigger(firstPage(), QStringLiteral("mnuDifficultésElève")), QStringList());
        QVERIFY(!window(QStringLiteral("frmDifficultés")));
        // Naming a pupil on the first page enables the item on both pages.
        Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Paul"));
        QVERIFY(enabledOn(firstPage()));
        QVERIFY(enabledOn(Shell::secondPage()));
    }

    // The pupil's own view from the "&Elèves" menu; "&S'entraîner" opens
    // the drill on the table of 7.
    void pupilView()
    {
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        QAction *menuItem = item(firstPage(), QStringLiteral("mnuDifficultésElève"));
        QVERIFY(menuItem);
        QCOMPARE(menuItem->text(), QStringLiteral("&Difficultés de l'élève choisi"));
        QVERIFY(item(window(QStringLiteral("frmDébut")), QStringLiteral("mnuDifficultésElève")));
        QVERIFY(item(Shell::secondPage(), QStringLiteral("mnuDifficultésElève")));
        QCOMPARE(trigger(firstPage(), QStringLiteral("mnuDifficultésElève")), QStringList());
        QWidget *view = window(QStringLiteral("frmDifficultés"));
        QVERIFY(view);
        // The first page stays disabled while the view is open; closing the view with cmdFermer
        // enables it again.
        QVERIFY(!firstPage()->isEnabled());
        QVERIFY(child<QWidget>(view, QStringLiteral("grilleTables")));
        QCOMPARE(child<QComboBox>(view, QStringLiteral("cboPériode"))->currentText(),
                 QStringLiteral("Les 30 derniers jours"));

        QCOMPARE(cell(view, 7, 8)->toolTip(), QStringLiteral("7 × 8 : faux 1 fois sur 2"));
        // A square shows wrong answers over answers: 1 wrong out of 2.
        QCOMPARE(cell(view, 7, 8)->text(), QStringLiteral("1/2"));
        // A screen reader says what a square counts, for which product.
        QCOMPARE(QAccessible::queryAccessibleInterface(cell(view, 7, 8))->text(QAccessible::Name),
                 QStringLiteral("7 × 8 : faux 1 fois sur 2"));
        QCOMPARE(QAccessible::queryAccessibleInterface(cell(view, 2, 2))->text(QAccessible::Name),
                 QStringLiteral("2 × 2 : jamais demandé"));
        QCOMPARE(QAccessible::queryAccessibleInterface(child<QListWidget>(view, QStringLiteral("lstEtapes")))
                     ->text(QAccessible::Name),
                 QStringLiteral("Les étapes du calcul"));
        // The shades are red for often wrong, orange for sometimes, green for never wrong, and
        // grey for never asked.
        QCOMPARE(background(cell(view, 8, 7)), QColor(0xFF, 0x40, 0x40));
        QCOMPARE(background(cell(view, 6, 7)), QColor(0xFF, 0xA0, 0x20));
        QCOMPARE(background(cell(view, 3, 6)), QColor(0x60, 0xE0, 0x60));
        QCOMPARE(background(cell(view, 9, 9)), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(items(view).size(), 3);
        QCOMPARE(labelText(view, QStringLiteral("lblConseil")),
                 QStringLiteral("Revois la table de 7 : 7 × 8 est souvent faux et 6 × 7 est parfois faux. "
                                "Pense à ajouter la retenue dans les dizaines."));

        // Everything: 3 x 9, two months old, comes in.
        child<QComboBox>(view, QStringLiteral("cboPériode"))->setCurrentIndex(2);
        // At period index 2, the January 3 × 9, wrong 1 time out of 1, is counted and turns red.
        QCOMPARE(background(cell(view, 3, 9)), QColor(0xFF, 0x40, 0x40));

        QCOMPARE(click(view, QStringLiteral("cmdEntrainer")), QStringList());
        QWidget *drill = window(QStringLiteral("frmTable"));
        QVERIFY(drill);
        // The drill opens on the summary's table to practise, 7.
        QCOMPARE(labelText(drill, QStringLiteral("lblTable")), QStringLiteral("7"));

        click(view, QStringLiteral("cmdFermer"));
        QVERIFY(firstPage()->isEnabled());
    }

    // The class's view, a teacher item: the pupils in the tool tips, the
    // teacher items locked again, and the printed page.
    void classView()
    {
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        // The class item stays disabled until the teacher password is entered.
        QVERIFY(!item(firstPage(), QStringLiteral("mnuDifficultésClasse"))->isEnabled());
        enterPassword(kStartingPassword);
        QVERIFY(item(firstPage(), QStringLiteral("mnuDifficultésClasse"))->isEnabled());
        QCOMPARE(trigger(firstPage(), QStringLiteral("mnuDifficultésClasse")), QStringList());
        QWidget *view = window(QStringLiteral("frmDifficultésClasse"));
        QVERIFY(view);
        // Opening the class view locks the teacher items again.
        QVERIFY(!item(firstPage(), QStringLiteral("mnuDifficultésClasse"))->isEnabled());
        // Here the tool tip adds each pupil with their number of wrong answers for that product.
        QCOMPARE(cell(view, 7, 8)->toolTip(), QStringLiteral("7 × 8 : faux 2 fois sur 3\nLéa (1), Paul (1)"));
        QCOMPARE(background(cell(view, 7, 8)), QColor(0xFF, 0x40, 0x40));
        // The class total adds Léa's 1 product to Paul's 9, with 3 wrong in all.
        QCOMPARE(items(view).first(), QStringLiteral("Produits des tables faux : 3 fois sur 10 produits demandés"));

        // With printing forced to PDF, the print button brings up exactly one notice, and the file
        // lands in the documents folder.
        const QStringList notices = click(view, QStringLiteral("cmdImprimer"));
        QCOMPARE(notices.size(), 1);
        QVERIFY(QFileInfo::exists(QDir(Documents::folder()).filePath(QStringLiteral("difficultes.pdf"))));
        const QString text = pdfText(QDir(Documents::folder()).filePath(QStringLiteral("difficultes.pdf")));
        QVERIFY2(text.contains(QStringLiteral("Difficultés de la classe CM1")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Retenue des dizaines oubliée ou fausse")), qPrintable(text));
        click(view, QStringLiteral("cmdFermer"));
    }

private:
    // A temporary folder that holds the teacher settings for the whole run.
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestDifficulties)
#include "tst_difficulties.moc"
