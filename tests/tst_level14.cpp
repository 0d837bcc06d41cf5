// Level 14 on its real page, offscreen: the comma of the decimal factor,
// the comma boxes of the result and their check, the help, the correction
// with its comma, and the focus rules.

#include "ColumnPageDriver.h"

#include "core/Shell.h"
#include "app/StartPages.h"
#include "core/Ui.h"
#include "records/ResultStore.h"

using namespace quillaro;
using namespace testing::columns;
using namespace testing::multidigit;

namespace {

QString box(int i) { return ui::arrayName(QStringLiteral("txtVirgule"), i); }
QString factorComma(int i) { return ui::arrayName(QStringLiteral("lblVirguleD"), i); }

// The draw of DecimalPlaces = Int(Rnd * 3) + 1.
double places(int n) { return (n - 0.5) / 3; }

// Types the right digits of 1001 x 111 (in any of its three readings).
void type1001x111(QWidget *page)
{
    typeRows(page, {1001, 10010, 100100}, 111111);
}

} // namespace

class TestLevel14 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { testing::resetPages(); }

    void commaCheckHelpCorrectionAndFocus();
};

void TestLevel14::commaCheckHelpCorrectionAndFocus()
{
    testing::WorkDir dir;
    Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Inès"));
    // 23,45 x 437, then 1,001 x 111 and three times 100,1 x 111.
    QList<double> draws{rnd(2345, 9999), places(2), rnd(7, 9), rnd(3, 9), rnd(4, 9),
                        rnd(1001, 9999), places(3), rnd(1, 9), rnd(1, 9), rnd(1, 9)};
    for (int i = 0; i < 3; ++i)
        draws << rnd(1001, 9999) << places(1) << rnd(1, 9) << rnd(1, 9) << rnd(1, 9);
    QWidget *page = openPage(14, QStringLiteral("frmnbdec"), draws);
    QVERIFY(page);
    QCOMPARE(page->windowTitle(),
             QStringLiteral("Calculer le produit d'un nombre décimal par un nombre entier de 3 chiffres"));
    QCOMPARE(page->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0x80));
    QVERIFY(!visible(page, "Label1"));
    QVERIFY(!visible(page, "lblExplSuite"));
    QVERIFY(!visible(page, box(0)));
    beginRun(page, {1, 3, 4, 7});

    // The factor 23,45: its comma before the tens.
    QCOMPARE(text(page, "lblMil"), QStringLiteral("2"));
    QCOMPARE(text(page, "lblU"), QStringLiteral("5"));
    QCOMPARE(text(page, "lblMC"), QStringLiteral("4"));
    QVERIFY(visible(page, factorComma(1)));
    QCOMPARE(text(page, factorComma(1)), QStringLiteral(","));
    QVERIFY(!visible(page, factorComma(0)));
    QVERIFY(!visible(page, factorComma(2)));
    QVERIFY(visible(page, "lblExplications"));
    QVERIFY(visible(page, "lblExplSuite"));
    for (int i = 0; i < 6; ++i)
        QVERIFY(visible(page, box(i)));
    for (int i = 1; i <= 9; ++i)
        QVERIFY(visible(page, QStringLiteral("txtRetenue%1").arg(i)));

    // 2345 x 437: 16415 + 70350 + 938000 = 1024765; the comma one box too far right.
    typeRows(page, {16415, 70350, 938000}, 1024765);
    type(page, box(0), ",");
    QVERIFY(validate(page).isEmpty());
    QVERIFY(visible(page, "Label2"));
    QVERIFY(!visible(page, "lblExplications"));
    QVERIFY(!visible(page, "lblExplSuite"));
    click(page, "cmdAide");
    QVERIFY(visible(page, "lblAide5"));
    QCOMPARE(text(page, "lblAide5"), QStringLiteral(" La virgule est mal placée ! "));
    for (const char *help : {"lblAide1", "lblAide2", "lblAide3", "lblAide4"})
        QVERIFY2(!visible(page, help), help);

    // The comma typed as a full stop in the right box: right after the help.
    type(page, box(0), "");
    type(page, box(1), ".");
    type(page, "txtRetenue9", "7");
    QVERIFY(validate(page).isEmpty());
    QVERIFY(visible(page, "Label3"));
    QVERIFY(!visible(page, "lblAide5"));
    QCOMPARE(text(page, "lblNbPoints"), QStringLiteral("12"));
    QCOMPARE(text(page, box(1)), QStringLiteral(","));
    QCOMPARE(frozenRow(page, result, 7), (QStringList{"5", "6", "7", "4", "2", "0", "1"}));
    // The carry and comma boxes stay as typed and send the focus on.
    QVERIFY(visible(page, "txtRetenue9"));
    QCOMPARE(text(page, "txtRetenue9"), QStringLiteral("7"));
    QVERIFY(visible(page, box(1)));
    QCOMPARE(page->focusWidget(), testing::child(page, "cmdSuivant"));
    click(page, box(3));
    QCOMPARE(page->focusWidget(), testing::child(page, "cmdSuivant"));
    click(page, "txtRetenue2");
    QCOMPARE(page->focusWidget(), testing::child(page, "cmdSuivant"));

    // 1,001 x 111 = 111,111: no leftmost cells, no sixth comma box.
    click(page, "cmdSuivant");
    QCOMPARE(page->focusWidget(), testing::child(page, "Text1"));
    QVERIFY(visible(page, factorComma(2)));
    QVERIFY(!visible(page, factorComma(1)));
    QCOMPARE(text(page, factorComma(1)), QString());
    for (const char *cell : {"Text22", "Text23", "Text24", "Text25"})
        QVERIFY2(!visible(page, cell), cell);
    QVERIFY(!visible(page, box(5)));
    QCOMPARE(text(page, box(1)), QString());
    QCOMPARE(text(page, "txtRetenue9"), QString());
    // While answering, a click in a box leaves the focus there.
    click(page, box(2));
    QCOMPARE(page->focusWidget(), testing::child(page, box(2)));

    // The first row wrong, the comma missing, twice: then the correction.
    type1001x111(page);
    typeRow(page, partial1, 1011);
    type(page, "Text3", ".");
    type(page, "Text16", ".");
    QVERIFY(validate(page).isEmpty());
    QCOMPARE(text(page, "Text3"), QStringLiteral("0"));
    QCOMPARE(text(page, "Text16"), QStringLiteral("0"));
    click(page, "cmdAide");
    QCOMPARE(text(page, "lblAide1"),
             QStringLiteral("Le produit  1001 x 1 n'est pas égal à 1011. Modifie ta réponse !"));
    QCOMPARE(testing::child<QLabel>(page, "lblAide1")->font().pointSizeF(), 10.0);
    QVERIFY(visible(page, "lblAide5"));
    QVERIFY(!visible(page, "lblAide3"));
    type(page, box(4), ",");
    QVERIFY(validate(page).isEmpty());
    QVERIFY(visible(page, "cmdCorrection"));
    click(page, "cmdCorrection");
    QCOMPARE(frozenRow(page, partial1, 4), (QStringList{" 1", " 0", " 0", " 1"}));
    QCOMPARE(frozenRow(page, partial3, 6), (QStringList{"0", "0", " 1", " 0", " 0", " 1"}));
    QCOMPARE(text(page, box(2)), QStringLiteral(","));
    QCOMPARE(text(page, box(0)), QString());
    QCOMPARE(text(page, box(4)), QStringLiteral(","));
    for (int i = 1; i <= 9; ++i)
        QVERIFY(!visible(page, QStringLiteral("txtRetenue%1").arg(i)));
    QVERIFY(visible(page, "lblObsRép"));
    QCOMPARE(page->focusWidget(), testing::child(page, "cmdSuivant"));

    // Three right answers: the last one leaves the focus on cmdFermer.
    for (int product = 3; product <= 5; ++product) {
        click(page, "cmdSuivant");
        QVERIFY(!visible(page, "lblObsRép"));
        QVERIFY(visible(page, factorComma(0)));
        type1001x111(page);
        type(page, box(0), ",");
        QVERIFY(validate(page).isEmpty());
        QVERIFY(visible(page, "Label3"));
    }
    QCOMPARE(page->focusWidget(), testing::child(page, "cmdFermer"));
    click(page, box(0));
    QCOMPARE(page->focusWidget(), testing::child(page, "cmdFermer"));
    QCOMPARE(text(page, "lblNbPoints"), QStringLiteral("72"));
    QStringList lines = ResultStore::readResultLines(QStringLiteral("Inès"));
    lines.removeAll(QString());
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().simplified().startsWith(QStringLiteral("14 72 ")));
    QVERIFY(lines.first().endsWith(QStringLiteral("1 3 4 7 ")));
}

QTEST_MAIN(TestLevel14)
#include "tst_level14.moc"
