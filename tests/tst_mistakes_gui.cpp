// The mistakes record through the real pages, offscreen: planned wrong
// answers on levels 4, 9 and 14 and in the drill, and the exact lines they
// append to "Diagnostic/<pupil>.csv"; nothing without a pupil; a failed
// write said once and the run going on.

#include "ColumnPageDriver.h"
#include "LevelDriving.h"

#include "app/StartPages.h"
#include "core/Shell.h"
#include "core/Ui.h"
#include "exercise/MistakeLog.h"

#include <QAction>

using namespace quillaro;
using testing::columns::rnd;

namespace {

// The header line the store writes first, CRLF included.
const QByteArray kHeader = "date;niveau;produit;essai;juste;erreurs\r\n";
// The fixed time each test sets; every expected line starts with its ISO text.
const QDateTime kNow(QDate(2026, 3, 5), QTime(9, 7, 3));

// Builds the expected file bytes: the header, then each record after the fixed time and a ';',
// each ending in CRLF.
QByteArray lines(const QList<QByteArray> &records)
{
    QByteArray all = kHeader;
    for (const QByteArray &r : records)
        all += "2026-03-05T09:07:03;" + r + "\r\n";
    return all;
}

} // namespace

class TestMistakesGui : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Fixing the clock makes the time field predictable, and resetting the failure notice lets the
    // once-only message show again in each test.
    void init()
    {
        Clock::setNow(kNow);
        resetMistakeFailureNotice();
    }
    void cleanup() { testing::resetPages(); }

    // A wrong and then a right answer to the same product give two lines, attempts 1 and 2; the
    // right one has no codes.
    void level4WrongTableProduct()
    {
        testing::WorkDir dir;
        // 7 x 8.
        Rng::setPageScript({rnd(7, 9), rnd(8, 9)});
        QWidget *page = leveltest::openRun(dir, 4, QStringLiteral("frmCalcProdSans"), {8});
        QVERIFY(page);
        leveltest::answer(page, QStringLiteral("54"));
        QVERIFY(leveltest::shown(page, QStringLiteral("lblFaux")));
        leveltest::click(page, QStringLiteral("cmdAide"));
        leveltest::answer(page, QStringLiteral("56"));
        QVERIFY(leveltest::shown(page, QStringLiteral("Label3")));
        QCOMPARE(dir.read(QStringLiteral("Diagnostic/Paul.csv")),
                 lines({"4;7x8;1;0;table:7x8", "4;7x8;2;1;"}));
    }

    void level9ForgottenCarry()
    {
        using namespace testing::columns;
        testing::WorkDir dir;
        Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Hugo"));
        // 347 x 6 = 2082.
        QWidget *page = start(9, QStringLiteral("frm101a999nb1ch"), {rnd(347, 999), rnd(6, 9)}, {6});
        QVERIFY(page);
        // 2042: the tens carry forgotten.
        type(page, QStringLiteral("Text5"), QStringLiteral("2"));
        type(page, QStringLiteral("Text6"), QStringLiteral("4"));
        type(page, QStringLiteral("Text7"), QStringLiteral("0"));
        type(page, QStringLiteral("Text8"), QStringLiteral("2"));
        QVERIFY(validate(page).isEmpty());
        click(page, QStringLiteral("cmdAide"));
        QCOMPARE(text(page, QStringLiteral("lblAide3")),
                 QStringLiteral(" Tu as oublié la retenue des dizaines ! Corrige ta réponse. "));
        // Typing 8 as the tens digit turns 2042 into 2082, and the second validation records
        // attempt 2 as right.
        type(page, QStringLiteral("Text6"), QStringLiteral("8"));
        QVERIFY(validate(page).isEmpty());
        QCOMPARE(dir.read(QStringLiteral("Diagnostic/Hugo.csv")),
                 lines({"9;347x6;1;0;retenue:dizaines", "9;347x6;2;1;"}));
    }

    void level14WrongPartialAndComma()
    {
        using namespace testing::columns;
        using namespace testing::multidigit;
        testing::WorkDir dir;
        Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Inès"));
        // 32,54 x 947.
        QWidget *page = start(14, QStringLiteral("frmnbdec"),
                              {rnd(3254, 9999), rnd(2, 3), rnd(7, 9), rnd(4, 9), rnd(9, 9)}, {4, 7, 9});
        QVERIFY(page);
        // 2 x 7 wrong in the first partial product, the comma one place off.
        typeRows(page, {22678, 130160, 2928600}, 3081538);
        type(page, ui::arrayName(QStringLiteral("txtVirgule"), 0), QStringLiteral(","));
        // Validation shows no message; the help then names the comma on lblAide5, and a single
        // line carries all three codes.
        QVERIFY(validate(page).isEmpty());
        click(page, QStringLiteral("cmdAide"));
        QCOMPARE(text(page, QStringLiteral("lblAide5")), QStringLiteral(" La virgule est mal placée ! "));
        QCOMPARE(dir.read(QStringLiteral("Diagnostic/Inès.csv")),
                 lines({"14;32,54x947;1;0;table:2x7 partiel:1 virgule"}));
    }

    // Each judged row gives its own line, in the order 8 x 7, 2 x 7, 3 x 7, all attempt 1, with
    // codes only for the wrong 54.
    void drillWrongAnswer()
    {
        testing::WorkDir dir;
        Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Paul"));
        // Rows 7, 1 and 2 of the table of 7: 8 x 7, 2 x 7, 3 x 7.
        Rng::setPageScript({0.72, 0.05, 0.15});
        Shell::firstPage()->item(QStringLiteral("mnuTable7"))->trigger();
        QWidget *drill = testing::window(QStringLiteral("frmTable"));
        QVERIFY(drill);
        // Another pupil chosen afterwards does not change whose record it is.
        Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Hugo"));
        leveltest::click(drill, QStringLiteral("cmdEffacer"));
        leveltest::type(drill, ui::arrayName(QStringLiteral("txtRésult"), 7), QStringLiteral("54"));
        leveltest::type(drill, ui::arrayName(QStringLiteral("txtRésult"), 1), QStringLiteral("14"));
        leveltest::type(drill, ui::arrayName(QStringLiteral("txtRésult"), 2), QStringLiteral("21"));
        // Validation shows no message box, so the record is written silently.
        QCOMPARE(testing::withMessageBoxes([&] { leveltest::click(drill, QStringLiteral("cmdValider")); }),
                 QStringList());
        QCOMPARE(dir.read(QStringLiteral("Diagnostic/Paul.csv")),
                 lines({"table;8x7;1;0;table:7x8", "table;2x7;1;1;", "table;3x7;1;1;"}));
        QVERIFY(!dir.exists(QStringLiteral("Diagnostic/Hugo.csv")));
    }

    // The drill is opened directly and no pupil is named here, so validating wrong answers creates
    // no Diagnostic folder at all.
    void noPupilNoRecord()
    {
        testing::WorkDir dir;
        Rng::setPageScript({0.72, 0.05, 0.15});
        showTableDrill(7);
        QWidget *drill = testing::window(QStringLiteral("frmTable"));
        QVERIFY(drill);
        leveltest::click(drill, QStringLiteral("cmdEffacer"));
        for (int row : {7, 1, 2})
            leveltest::type(drill, ui::arrayName(QStringLiteral("txtRésult"), row), QStringLiteral("1"));
        leveltest::click(drill, QStringLiteral("cmdValider"));
        QVERIFY(!dir.exists(QStringLiteral("Diagnostic")));
    }

    // The record cannot be written ("Diagnostic" is a file): said once,
    // naming the file, and the run goes on to its result line.
    void failureSaidOnceAndTheRunGoesOn()
    {
        testing::WorkDir dir;
        // A file named Diagnostic blocks the folder that the record needs.
        dir.write(QStringLiteral("Diagnostic"), "not a folder");
        Rng::setPageScript({rnd(7, 9), rnd(8, 9)});
        QWidget *page = leveltest::openRun(dir, 4, QStringLiteral("frmCalcProdSans"), {8});
        QVERIFY(page);
        const QStringList first = testing::withMessageBoxes([&] { leveltest::answer(page, QStringLiteral("54")); });
        // The failed write gives exactly one message box.
        QCOMPARE(first.size(), 1);
        // The whole path once, then why, as a sentence.
        QCOMPARE(first[0], QStringLiteral("Les erreurs de l'exercice n'ont pas pu être enregistrées dans le fichier :\n")
                               + QDir::toNativeSeparators(QDir(dir.path()).filePath(QStringLiteral("Diagnostic/Paul.csv")))
                               + QStringLiteral("\nLe dossier « Diagnostic » ne peut pas être créé."));
        QVERIFY(leveltest::shown(page, QStringLiteral("lblFaux")));
        leveltest::click(page, QStringLiteral("cmdAide"));
        // The right answer tries to write again and shows no second box; the file named Diagnostic
        // keeps its bytes.
        QCOMPARE(testing::withMessageBoxes([&] { leveltest::answer(page, QStringLiteral("56")); }), QStringList());
        QVERIFY(leveltest::shown(page, QStringLiteral("Label3")));
        QCOMPARE(dir.read(QStringLiteral("Diagnostic")), QByteArray("not a folder"));
    }
};

QTEST_MAIN(TestMistakesGui)
#include "tst_mistakes_gui.moc"
