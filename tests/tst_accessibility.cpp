// The program without the mouse and with a screen reader: the table squares
// and level 2's grid take the focus and toggle with Space or Enter, a whole
// run can be worked with the keyboard alone, and every control a pupil
// reaches has a French name a screen reader can speak.

#include "LevelDriving.h"

#include "core/Features.h"
#include "core/Platform.h"
#include "exercise/SquareLabel.h"
#include "levels/MultiDigitColumns.h"
#include "levels/OneDigitColumns.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>

using namespace quillaro;
using namespace leveltest;

namespace {

QWidget *focused(QWidget *page)
{
    QWidget *f = page->focusWidget();
    return f ? f : page;
}

// Presses a key where the keyboard focus of the page is.
void press(QWidget *page, Qt::Key key)
{
    QTest::keyClick(focused(page), key);
}

// Tab until the control of that name has the focus; false when the Tab
// chain never reaches it.
bool tabTo(QWidget *page, const QString &name)
{
    for (int i = 0; i < 160; ++i) {
        if (page->focusWidget() && page->focusWidget()->objectName() == name)
            return true;
        press(page, Qt::Key_Tab);
    }
    return false;
}

// The names of the controls Tab goes through from the one that has the
// focus, in order, stopping when the chain comes back.
QStringList tabChain(QWidget *page, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        press(page, Qt::Key_Tab);
        names << focused(page)->objectName();
    }
    return names;
}

QAccessibleInterface *accessible(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w);
}

// Every control that Tab can reach, and its accessible name.
void collectFocusable(QAccessibleInterface *iface, QList<QPair<QWidget *, QString>> &out)
{
    if (!iface)
        return;
    if (auto *w = qobject_cast<QWidget *>(iface->object())) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            out.append({w, iface->text(QAccessible::Name)});
    }
    for (int i = 0; i < iface->childCount(); ++i)
        collectFocusable(iface->child(i), out);
}

// The controls Tab reaches whose accessible name is empty.
QStringList unnamed(QWidget *window)
{
    QList<QPair<QWidget *, QString>> controls;
    collectFocusable(accessible(window), controls);
    QStringList names;
    for (const auto &c : std::as_const(controls))
        if (c.second.trimmed().isEmpty())
            names << c.first->objectName();
    return names;
}

int countFocusable(QWidget *window)
{
    QList<QPair<QWidget *, QString>> controls;
    collectFocusable(accessible(window), controls);
    return int(controls.size());
}

QString tableSquare(int level, int table)
{
    return (level == 3 || level == 4 || level == 6) ? member(QStringLiteral("Carré"), 39 + table)
                                                    : member(QStringLiteral("CarréD"), table - 1);
}

void writeDefaultPupil(testing::WorkDir &dir)
{
    dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nPaul\r\n");
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { testing::resetPages(); }

    // A whole run of level 4 with the keyboard alone, from the start page's
    // button to the result line.
    void keyboardOnlyRun()
    {
        testing::WorkDir dir;
        writeDefaultPupil(dir);
        Clock::setToday(QDate(2024, 11, 8));
        openFirstStartPage();
        QWidget *first = testing::window(QStringLiteral("frmDébut"));
        QVERIFY(first);
        QVERIFY(tabTo(first, QStringLiteral("cmd4")));
        press(first, Qt::Key_Space);
        QWidget *page = testing::window(QStringLiteral("frmCalcProdSans"));
        QVERIFY(page);

        // Space chooses table 7, Enter table 3, Space again gives table 3 back.
        QVERIFY(tabTo(page, member(QStringLiteral("Carré"), 46)));
        press(page, Qt::Key_Space);
        QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 46)), QColor(0x00, 0xFF, 0x00));
        QVERIFY(tabTo(page, member(QStringLiteral("Carré"), 42)));
        press(page, Qt::Key_Return);
        QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 42)), QColor(0x00, 0xFF, 0x00));
        press(page, Qt::Key_Space);
        QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 42)), QColor(0xFF, 0xFF, 0xFF));

        QVERIFY(tabTo(page, QStringLiteral("cmdCommencer")));
        press(page, Qt::Key_Space);
        QVERIFY(!shown(page, QStringLiteral("cmdCommencer")));

        for (int n = 1; n <= 5; ++n) {
            QCOMPARE(text(page, QStringLiteral("lblNb2")), QStringLiteral("7"));
            QVERIFY(tabTo(page, QStringLiteral("Text3")));
            QTest::keyClicks(focused(page), QString::number(shownProduct(page)));
            press(page, Qt::Key_Return); // Enter validates
            QVERIFY2(shown(page, QStringLiteral("Label3")), qPrintable(QStringLiteral("product %1").arg(n)));
            if (n < 5) {
                // Enter does nothing while "Valider" is disabled: Space
                // presses the focused button.
                QVERIFY(tabTo(page, QStringLiteral("cmdSuivant")));
                press(page, Qt::Key_Space);
            }
        }
        QCOMPARE(dir.read(QStringLiteral("Paul.txt")),
                 QByteArray("   4          100              08/11/2024          7 \r\n\r\n"));
        QVERIFY(tabTo(page, QStringLiteral("cmdFermer")));
        press(page, Qt::Key_Space);
        QVERIFY(!testing::window(QStringLiteral("frmCalcProdSans")));
        Clock::setToday(std::nullopt);
    }

    // A run worked in columns, keyboard only: Tab follows the order of the
    // calculation (units, carry, tens, hundreds), Enter validates.
    void keyboardOnlyColumnRun()
    {
        testing::WorkDir dir;
        writeDefaultPupil(dir);
        Clock::setToday(QDate(2024, 11, 8));
        openFirstStartPage();
        QList<double> script;
        for (int i = 0; i < 5; ++i)
            script << rnd(99, 23) << rnd(9, 7); // 23 x 7 = 161
        Rng::setPageScript(script);
        showLevelPage(8);
        QWidget *page = testing::window(QStringLiteral("frm11a99nb1ch2"));
        QVERIFY(page);
        QVERIFY(tabTo(page, QStringLiteral("CarréD(6)")));
        press(page, Qt::Key_Space);
        QVERIFY(tabTo(page, QStringLiteral("cmdCommencer")));
        press(page, Qt::Key_Space);
        for (int n = 1; n <= 5; ++n) {
            QVERIFY(tabTo(page, QStringLiteral("Text5")));
            const QStringList typed = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6"),
                                       QStringLiteral("1")};
            const QStringList cells = {QStringLiteral("Text5"), QStringLiteral("TextRetenue"),
                                       QStringLiteral("Text6"), QStringLiteral("Text7")};
            for (int i = 0; i < typed.size(); ++i) {
                QCOMPARE(focused(page)->objectName(), cells[i]);
                QTest::keyClicks(focused(page), typed[i]);
                if (i + 1 < typed.size())
                    press(page, Qt::Key_Tab);
            }
            press(page, Qt::Key_Return);
            QVERIFY2(shown(page, QStringLiteral("Label3")), qPrintable(QStringLiteral("product %1").arg(n)));
            if (n < 5) {
                // Enter does nothing while "Valider" is disabled: Space
                // presses the focused button.
                QVERIFY(tabTo(page, QStringLiteral("cmdSuivant")));
                press(page, Qt::Key_Space);
            }
        }
        QCOMPARE(dir.read(QStringLiteral("Paul.txt")),
                 QByteArray("   8          100              08/11/2024          7 \r\n\r\n"));
        Clock::setToday(std::nullopt);
    }

    // Tab goes through the nine table squares in order, then to "Commencer".
    void tableSquaresBeforeCommencer_data()
    {
        QTest::addColumn<int>("level");
        for (int level = 3; level <= 14; ++level)
            QTest::addRow("level %d", level) << level;
    }
    void tableSquaresBeforeCommencer()
    {
        QFETCH(int, level);
        testing::WorkDir dir;
        QWidget *page = openLevelForPaul(dir, level);
        QVERIFY(page);
        widget(page, tableSquare(level, 1))->setFocus();
        QStringList expected;
        for (int t = 2; t <= 9; ++t)
            expected << tableSquare(level, t);
        expected << QStringLiteral("cmdCommencer");
        QCOMPARE(tabChain(page, 9), expected);

        // Enter on a square toggles it; it never starts the run.
        press(page, Qt::Key_Backtab);
        press(page, Qt::Key_Enter);
        QCOMPARE(squareColor(page, tableSquare(level, 9)), QColor(0x00, 0xFF, 0x00));
        QVERIFY(shown(page, QStringLiteral("cmdCommencer")));
        press(page, Qt::Key_Enter);
        QCOMPARE(squareColor(page, tableSquare(level, 9)), QColor(0xFF, 0xFF, 0xFF));
    }

    // Level 2: the squares toggle from the keyboard as with the mouse and
    // lock after a wrong answer until the help.
    void level2GridFromKeyboard()
    {
        testing::WorkDir dir;
        writeDefaultPupil(dir);
        openFirstStartPage();
        Rng::setPageScript({0.55, 0.45}); // 6 X 3
        showLevelPage(2);
        QWidget *page = testing::window(QStringLiteral("frmQuadrillage"));
        QVERIFY(page);
        const QColor yellow(0xFF, 0xFF, 0x00), white(0xFF, 0xFF, 0xFF);
        QVERIFY(tabTo(page, member(QStringLiteral("Carré"), 0)));
        press(page, Qt::Key_Space);
        QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 0)), yellow);
        // The arrows move along the grid; Tab goes on row by row.
        press(page, Qt::Key_Down);
        QCOMPARE(focused(page)->objectName(), member(QStringLiteral("Carré"), 10));
        press(page, Qt::Key_Right);
        QCOMPARE(focused(page)->objectName(), member(QStringLiteral("Carré"), 11));
        press(page, Qt::Key_Return);
        QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 11)), yellow);
        press(page, Qt::Key_Return);
        QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 11)), white);
        press(page, Qt::Key_Tab);
        QCOMPARE(focused(page)->objectName(), member(QStringLiteral("Carré"), 12));

        // After the grid, Tab reaches "Valider"; a wrong answer locks the grid.
        QVERIFY(tabTo(page, QStringLiteral("cmdValider")));
        press(page, Qt::Key_Space);
        QVERIFY(shown(page, QStringLiteral("lblFaux")));
        QStringList chain = tabChain(page, 12);
        for (const QString &name : std::as_const(chain))
            QVERIFY2(!name.startsWith(QStringLiteral("Carré")), qPrintable(name));
        QTest::keyClick(widget(page, member(QStringLiteral("Carré"), 1)), Qt::Key_Space);
        QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 1)), white);

        // The help unlocks it, with the colouring kept.
        QVERIFY(tabTo(page, QStringLiteral("cmdAide")));
        press(page, Qt::Key_Space);
        QVERIFY(tabTo(page, member(QStringLiteral("Carré"), 1)));
        press(page, Qt::Key_Space);
        QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 0)), yellow);
        QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 1)), yellow);
    }

    // Every control Tab reaches on every level page has a name, before and
    // after the start; the table squares are check boxes that say whether
    // they are chosen.
    void levelPagesNamed_data()
    {
        QTest::addColumn<int>("level");
        for (int level = 1; level <= 14; ++level)
            QTest::addRow("level %d", level) << level;
    }
    void levelPagesNamed()
    {
        QFETCH(int, level);
        testing::WorkDir dir;
        QWidget *page = openLevelForPaul(dir, level);
        QVERIFY(page);
        QCOMPARE(unnamed(page), QStringList());

        if (level >= 3) {
            QAccessibleInterface *square = accessible(widget(page, tableSquare(level, 7)));
            QVERIFY(square);
            QCOMPARE(square->role(), QAccessible::CheckBox);
            QVERIFY(square->state().checkable);
            QVERIFY(!square->state().checked);
            QCOMPARE(square->text(QAccessible::Name), QStringLiteral("Table de 7"));
            QVERIFY(!square->text(QAccessible::Description).isEmpty()); // the tool tip
            QAccessibleActionInterface *action = square->actionInterface();
            QVERIFY(action);
            action->doAction(QAccessibleActionInterface::toggleAction());
            QVERIFY(square->state().checked);
            QCOMPARE(square->text(QAccessible::Name), QStringLiteral("Table de 7, choisie"));
            QCOMPARE(squareColor(page, tableSquare(level, 7)), QColor(0x00, 0xFF, 0x00));
            click(page, QStringLiteral("cmdCommencer"));
            QVERIFY(!shown(page, QStringLiteral("cmdCommencer")));
        }
        // The answer area is named too.
        QCOMPARE(unnamed(page), QStringList());
        QVERIFY(countFocusable(page) >= 2);
    }

    void spokenLevelButtons()
    {
        testing::WorkDir dir;
        writeDefaultPupil(dir);
        openFirstStartPage();
        QWidget *first = testing::window(QStringLiteral("frmDébut"));
        QVERIFY(first);
        QCOMPARE(unnamed(first), QStringList());
        QCOMPARE(accessible(widget(first, QStringLiteral("cmd1")))->text(QAccessible::Name),
                 QStringLiteral("Niveau 1 : écrire le produit"));
        click(first, QStringLiteral("cmdSuite"));
        QWidget *second = testing::window(QStringLiteral("frmSuite"));
        QVERIFY(second);
        QCOMPARE(unnamed(second), QStringList());
        QCOMPARE(accessible(widget(second, QStringLiteral("cmd12")))->text(QAccessible::Name),
                 QStringLiteral("Niveau 12 : produit d'un nombre de 3 chiffres par un nombre de 2 chiffres"));
    }

    void drillNamed()
    {
        testing::WorkDir dir;
        writeDefaultPupil(dir);
        openFirstStartPage();
        showTableDrill(7);
        QWidget *drill = testing::window(QStringLiteral("frmTable"));
        QVERIFY(drill);
        click(drill, QStringLiteral("cmdEffacer"));
        QCOMPARE(unnamed(drill), QStringList());
        QVERIFY(countFocusable(drill) >= 3);
        QCOMPARE(accessible(widget(drill, QStringLiteral("txtRésult(2)")))->text(QAccessible::Name),
                 QStringLiteral("Résultat de 3 fois 7"));
    }

    void dialogsNamed_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("password") << QStringLiteral("frmMotDePasse");
        QTest::newRow("class") << QStringLiteral("frmEntréeChoixClasse");
        QTest::newRow("about") << QStringLiteral("frmApropos");
    }
    void dialogsNamed()
    {
        QFETCH(QString, window);
        testing::WorkDir dir;
        writeDefaultPupil(dir);
        openFirstStartPage();
        if (window == QStringLiteral("frmMotDePasse"))
            showPasswordDialog();
        else if (window == QStringLiteral("frmEntréeChoixClasse"))
            showClassDialog();
        else
            showAboutBox();
        QWidget *w = testing::window(window);
        QVERIFY(w);
        QCOMPARE(unnamed(w), QStringList());
    }

    // The grids say their size.
    void gridWordsSaySize()
    {
        QCOMPARE(gridWords(7, 8), QStringLiteral("Quadrillage de 7 lignes et 8 colonnes"));
        QCOMPARE(gridWords(1, 1), QStringLiteral("Quadrillage de 1 ligne et 1 colonne"));
    }

    // The cells of the column levels are named from the place and row of
    // their digit, each name once on its page.
    void columnCellNames_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("name");
        QTest::newRow("7 Text2") << 7 << "Text2" << "Chiffre des dizaines du premier produit partiel";
        QTest::newRow("7 Text7") << 7 << "Text7" << "Chiffre des centaines du résultat";
        QTest::newRow("9 carry") << 9 << "TextRetenue2" << "Retenue des centaines";
        QTest::newRow("8 carry") << 8 << "TextRetenue" << "Retenue des dizaines";
        QTest::newRow("12 carry") << 12 << "txtRetenue2"
                                  << "Retenue des centaines du deuxième produit partiel";
        QTest::newRow("13 Text19") << 13 << "Text19" << "Chiffre des milliers du troisième produit partiel";
        QTest::newRow("14 comma") << 14 << "txtVirgule(1)" << "Virgule avant les 2 derniers chiffres du résultat";
    }
    void columnCellNames()
    {
        QFETCH(int, level);
        QFETCH(QString, cell);
        QFETCH(QString, name);
        ColumnLayout layout;
        switch (level) {
        case 5: layout = partialsLayout(PartialsLevel::Level5); break;
        case 7: layout = partialsLayout(PartialsLevel::Level7); break;
        case 8: layout = carryLayout(CarryLevel::Level8); break;
        case 9: layout = carryLayout(CarryLevel::Level9); break;
        default: layout = multiDigitLayout(MultiDigitLevel(level - 10 + int(MultiDigitLevel::Level10))); break;
        }
        QCOMPARE(spokenCellName(layout, layout.indexOf(cell)), name);
        QStringList all;
        for (int i = 0; i < int(layout.cells.size()); ++i)
            all << spokenCellName(layout, i);
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
