// The class's work: the lines of "TRAVAIL<class>.txt" and their changes
// under the lock, the rule by which a pupil's runs do a piece of work, the
// marks beside the level buttons of both start pages, the teacher's
// frmTravail and the pupil's frmMonTravail, and the deletions taking the
// work along.

#include "LevelDriving.h"
#include "TeacherFixtures.h"

#include "core/Platform.h"
#include "records/ClassWork.h"

#include <QBuffer>
#include <QLockFile>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QSpinBox>

#include <memory>

using namespace quillaro;
using namespace testing;

namespace {

// init() makes this the day Clock reports and cleanup() clears it, so "since" dates and today's
// runs are reproducible.
const QDate kToday(2026, 3, 10);
// The work file of class CM1, the class writeClass creates.
const QString kWorkFile = QStringLiteral("TRAVAILCM1.txt");

// Fields in Assignment order: level, tables, runs, score, since, pupils; an empty pupils list
// means the whole class, as the file bytes and window rows show.
Assignment work(int level, const QList<int> &tables, int runs, int score, const QDate &since,
                const QStringList &pupils = {})
{
    return Assignment{level, tables, runs, score, since, pupils};
}

// CM1 with Paul and Léa, Paul the default pupil.
void writeClass(const WorkDir &dir)
{
    // Class list, CM1's pupils in order Paul then Léa, and the default class and pupil the first
    // start page opens with.
    dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
    dir.write(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Paul"), QStringLiteral("Léa")}));
    dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Paul")}));
}

QLabel *mark(QWidget *page, int level)
{
    // Each level button has a label lblTravail<level> beside it; child can give null when a page
    // has no such label, which marksShown allows for.
    return child<QLabel>(page, QStringLiteral("lblTravail%1").arg(level));
}

// The levels of the page whose mark shows, each with its tool tip.
QStringList marksShown(QWidget *page)
{
    // Levels 1 to 14 are checked on the given page; hidden or absent marks are left out, so the
    // list holds only shown marks, in level order.
    QStringList shown;
    for (int level = 1; level <= 14; ++level)
        if (QLabel *m = mark(page, level); m && !m->isHidden())
            shown << QStringLiteral("%1: %2").arg(level).arg(m->toolTip());
    return shown;
}

QStringList rows(QWidget *window, const QString &list)
{
    return entries(child<QListWidget>(window, list));
}

// The teacher types the password and opens "Travail de la classe…".
QWidget *openClassWork()
{
    // The password enables the teacher item; the frmTravail window is then looked up by name.
    enterPassword(kStartingPassword);
    trigger(firstPage(), QStringLiteral("mnuTravailClasse"));
    return window(QStringLiteral("frmTravail"));
}

void appendRun(int level, int score, const QDate &day, const QList<int> &tables, const QString &pupil = "Paul")
{
    // The run goes through the program's own appendResult, so the marks read it as a real run.
    ResultRecord record{level, score, day, tableSelection(tables)};
    QVERIFY(ResultStore::appendResult(pupil, record));
}

} // namespace

// Each test starts with the day fixed and ends with windows closed and the lock wait restored, so
// no test sees another's state.
class TestClassWork : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // isolateTeacherSettings is given m_settings, which lives as long as the test object.
    void initTestCase() { isolateTeacherSettings(m_settings); }
    void init() { Clock::setToday(kToday); }
    void cleanup()
    {
        closeAllWindows();
        Clock::setToday(std::nullopt);
        // busyFile lowers the wait to 300 ms; 5000 puts it back for the tests after.
        ResultStore::setLockWait(5000);
    }

    // Level 4, tables 6 and 7, twice at 90 since 05/03: which runs count.
    void doneRule_data()
    {
        // Each run is "level score date tables…"; doneRule splits it on blanks and writes a real
        // result line from it.
        QTest::addColumn<QStringList>("runs");  // "level score date tables"
        QTest::addColumn<int>("succeeded");
        QTest::addColumn<QString>("doneOn");

        QTest::newRow("no run") << QStringList() << 0 << "";
        // The work starts on 05/03: a run on 04/03 does not count, one on that day does.
        QTest::newRow("the day before") << QStringList{"4 95 04/03/2026 6 7 "} << 0 << "";
        QTest::newRow("on the day") << QStringList{"4 95 05/03/2026 6 7 "} << 1 << "";
        // Scores count from 90 inclusive.
        QTest::newRow("score under") << QStringList{"4 89 06/03/2026 6 7 "} << 0 << "";
        QTest::newRow("score at") << QStringList{"4 90 06/03/2026 6 7 "} << 1 << "";
        // A run must cover every assigned table; extra tables are allowed.
        QTest::newRow("a table missing") << QStringList{"4 100 06/03/2026 6 "} << 0 << "";
        QTest::newRow("more tables") << QStringList{"4 100 06/03/2026 2 6 7 9 "} << 1 << "";
        QTest::newRow("another level") << QStringList{"3 100 06/03/2026 6 7 "} << 0 << "";
        // Two successes are needed; the 60 is ignored and the work is done on the date of the
        // second success, 08/03.
        QTest::newRow("two runs") << QStringList{"4 90 06/03/2026 6 7 ", "4 60 07/03/2026 6 7 ",
                                                 "4 100 08/03/2026 6 7 "}
                                  << 2 << "08/03/2026";
        // Runs written out of order (another computer's clock): done on the
        // day of the second run in time.
        QTest::newRow("out of order") << QStringList{"4 100 09/03/2026 6 7 ", "4 100 06/03/2026 6 7 ",
                                                     "4 100 07/03/2026 6 7 "}
                                      << 3 << "07/03/2026";
    }

    void doneRule()
    {
        QFETCH(QStringList, runs);
        QFETCH(int, succeeded);
        QFETCH(QString, doneOn);
        WorkDir dir;
        QStringList lines;
        for (const QString &run : runs) {
            // Fields after the third are tables; SkipEmptyParts drops the trailing blank of each
            // row.
            const QStringList f = run.split(' ', Qt::SkipEmptyParts);
            QList<int> tables;
            for (const QString &t : f.mid(3))
                tables << t.toInt();
            lines << ResultStore::formatResultLine(ResultRecord{f[0].toInt(), f[1].toInt(),
                                                                QDate::fromString(f[2], QStringLiteral("dd/MM/yyyy")),
                                                                tableSelection(tables)});
        }
        // Without runs no results file is written, covering a pupil who has none.
        if (!lines.isEmpty())
            dir.write(QStringLiteral("Paul.txt"), results(lines));
        // The work under test: level 4, tables 6 and 7, 2 runs at 90 or more since 05/03/2026.
        const Assignment a = work(4, {6, 7}, 2, 90, QDate(2026, 3, 5));
        const QList<WorkProgress> progress = readProgress(QStringLiteral("Paul"), {a});
        QCOMPARE(progress.size(), 1);
        QCOMPARE(progress[0].succeeded, succeeded);
        QCOMPARE(progress[0].doneOn.toString(QStringLiteral("dd/MM/yyyy")), doneOn);
        // Once doneOn is set the text is "fait", so 3 successes never show as "3 sur 2".
        QCOMPARE(progressText(a, progress[0]),
                 doneOn.isEmpty() ? QStringLiteral("%1 sur 2 séries réussies").arg(succeeded) : QStringLiteral("fait"));
    }

    // Levels 1 and 2 choose no table: any run of the level counts.
    void levelsWithoutTables()
    {
        // The level-1 run counts for the level-1 work but not for level 2, where Paul has no run.
        WorkDir dir;
        dir.write(QStringLiteral("Paul.txt"),
                  results({ResultStore::formatResultLine(ResultRecord{1, 100, QDate(2026, 3, 6), {}})}));
        const QList<WorkProgress> progress =
            readProgress(QStringLiteral("Paul"), {work(1, {}, 1, 90, QDate(2026, 3, 5)), work(2, {}, 1, 90, QDate(2026, 3, 5))});
        QCOMPARE(progress[0].done(), true);
        QCOMPARE(progress[1].done(), false);
    }

    // Two assignments, the second for two pupils: the file's bytes, read
    // back the same; removing the last one deletes the file.
    void fileBytes()
    {
        WorkDir dir;
        // Line layout: level;tables joined by blanks;runs;score;dd/MM/yyyy;pupils joined by '|',
        // empty for the whole class, each line ending in CR LF.
        const Assignment forAll = work(4, {6, 7}, 2, 90, QDate(2026, 3, 5));
        const Assignment forTwo = work(3, {2, 5}, 1, 80, QDate(2026, 3, 6), {"Léa", "Hugo"});
        QVERIFY(ClassWorkFile::add(QStringLiteral("CM1"), forAll));
        QVERIFY(ClassWorkFile::add(QStringLiteral("CM1"), forTwo));
        // Adding an identical piece of work again succeeds but writes no second line.
        QVERIFY(ClassWorkFile::add(QStringLiteral("CM1"), forAll)); // already there
        QCOMPARE(dir.read(kWorkFile), QByteArray("4;6 7;2;90;05/03/2026;\r\n"
                                                 "3;2 5;1;80;06/03/2026;L\xE9""a|Hugo\r\n"));
        // load from the class name and read from any QIODevice give the same list, in file order.
        QCOMPARE(ClassWorkFile::load(QStringLiteral("CM1")), (QList<Assignment>{forAll, forTwo}));
        QBuffer buffer;
        buffer.setData(dir.read(kWorkFile));
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(ClassWorkFile::read(buffer), (QList<Assignment>{forAll, forTwo}));
        // No lock file is left behind after the changes.
        QVERIFY(!dir.exists(kWorkFile + QStringLiteral(".lock")));

        QVERIFY(ClassWorkFile::remove(QStringLiteral("CM1"), forAll));
        QCOMPARE(dir.read(kWorkFile), QByteArray("3;2 5;1;80;06/03/2026;L\xE9""a|Hugo\r\n"));
        QVERIFY(ClassWorkFile::remove(QStringLiteral("CM1"), forTwo));
        // Removing the last piece of work deletes the file instead of leaving it empty.
        QVERIFY(!dir.exists(kWorkFile));
        QCOMPARE(ClassWorkFile::fileName(QStringLiteral("CM1 A")), QStringLiteral("TRAVAILCM1 A.txt"));
        // A class name that would leave the directory gives an empty file name.
        QCOMPARE(ClassWorkFile::fileName(QStringLiteral("../x")), QString());
    }

    void lines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("read");
        // read true means parseLine accepts the line and formatLine gives back the same string.
        QTest::newRow("whole class") << QStringLiteral("4;6 7;2;90;05/03/2026;") << true;
        QTest::newRow("level 2") << QStringLiteral("2;;1;100;05/03/2026;") << true;
        // The pupils field runs to the end of the line, so "Jean;Paul" stays one name beside
        // "Zoé".
        QTest::newRow("a name with ;") << QStringLiteral("4;6;2;90;05/03/2026;Jean;Paul|Zoé") << true;
        QTest::newRow("a field missing") << QStringLiteral("4;6 7;2;90;05/03/2026") << false;
        QTest::newRow("level 15") << QStringLiteral("15;6;2;90;05/03/2026;") << false;
        // Only the canonical form is read: no leading zero, tables ascending with single blanks,
        // no table 0.
        QTest::newRow("leading zero") << QStringLiteral("04;6;2;90;05/03/2026;") << false;
        QTest::newRow("tables not in order") << QStringLiteral("4;7 6;2;90;05/03/2026;") << false;
        QTest::newRow("two blanks") << QStringLiteral("4;6  7;2;90;05/03/2026;") << false;
        QTest::newRow("table 0") << QStringLiteral("4;0;2;90;05/03/2026;") << false;
        // Levels 1 and 2 take no tables, so a table on level 1 is refused.
        QTest::newRow("tables on level 1") << QStringLiteral("1;2;1;90;05/03/2026;") << false;
        // Runs must be from 1 to 10, and the score no more than 100.
        QTest::newRow("no run") << QStringLiteral("4;6;0;90;05/03/2026;") << false;
        QTest::newRow("eleven runs") << QStringLiteral("4;6;11;90;05/03/2026;") << false;
        QTest::newRow("score 101") << QStringLiteral("4;6;2;101;05/03/2026;") << false;
        QTest::newRow("31 February") << QStringLiteral("4;6;2;90;31/02/2026;") << false;
        // A name must be non-empty and neither a name like CLASSES nor a path, since a pupil's
        // name also names a results file such as "Paul.txt".
        QTest::newRow("empty name") << QStringLiteral("4;6;2;90;05/03/2026;Léa||Hugo") << false;
        QTest::newRow("file name") << QStringLiteral("4;6;2;90;05/03/2026;CLASSES") << false;
        QTest::newRow("path") << QStringLiteral("4;6;2;90;05/03/2026;../Paul") << false;
    }

    // A line is read only when it is one as the program writes it, and is
    // then written back byte for byte.
    void lines()
    {
        QFETCH(QString, line);
        QFETCH(bool, read);
        // Every accepted line must be reproduced byte for byte by formatLine.
        const std::optional<Assignment> a = ClassWorkFile::parseLine(line);
        QCOMPARE(a.has_value(), read);
        if (a)
            QCOMPARE(ClassWorkFile::formatLine(*a), line);
    }

    // Every change works on the file as it is then: what another computer
    // wrote meanwhile, and lines this program cannot read, are kept.
    void changesKeepTheFile()
    {
        // The file holds a line this program cannot parse; every change must keep it in its place.
        WorkDir dir;
        dir.write(kWorkFile, "4;6 7;2;90;05/03/2026;\r\n"
                             "a line of a later version\r\n"
                             "3;2;1;80;06/03/2026;L\xE9""a|Hugo\r\n"
                             "5;8;1;80;06/03/2026;L\xE9""a\r\n");
        // add appends at the end; removePupil drops Léa from each list and removes the level-5
        // line she alone had, rather than turning it into whole-class work.
        QVERIFY(ClassWorkFile::add(QStringLiteral("CM1"), work(9, {3}, 1, 80, kToday, {"Hugo"})));
        QVERIFY(ClassWorkFile::removePupil(QStringLiteral("CM1"), QStringLiteral("Léa")));
        QCOMPARE(dir.read(kWorkFile), QByteArray("4;6 7;2;90;05/03/2026;\r\n"
                                                 "a line of a later version\r\n"
                                                 "3;2;1;80;06/03/2026;Hugo\r\n"
                                                 "9;3;1;80;10/03/2026;Hugo\r\n"));
        // Every line naming Hugo changes; whole-class lines and the unreadable line are untouched.
        QVERIFY(ClassWorkFile::renamePupil(QStringLiteral("CM1"), QStringLiteral("Hugo"), QStringLiteral("Hugues")));
        QCOMPARE(dir.read(kWorkFile), QByteArray("4;6 7;2;90;05/03/2026;\r\n"
                                                 "a line of a later version\r\n"
                                                 "3;2;1;80;06/03/2026;Hugues\r\n"
                                                 "9;3;1;80;10/03/2026;Hugues\r\n"));
        // A new name holding '|' would read back as two names, so the rename is refused.
        QVERIFY(!ClassWorkFile::renamePupil(QStringLiteral("CM1"), QStringLiteral("Hugues"), QStringLiteral("a|b")));
        // removeFile deletes the file whatever it holds.
        QVERIFY(ClassWorkFile::removeFile(QStringLiteral("CM1")));
        QVERIFY(!dir.exists(kWorkFile));
    }

    // Another computer holding the file's lock: the change fails, changes
    // nothing and says why; once the lock is gone it goes through.
    void busyFile()
    {
        WorkDir dir;
        writeClass(dir);
        dir.write(kWorkFile, "4;6 7;2;90;05/03/2026;\r\n");
        openFirstStartPage();
        QWidget *window = openClassWork();
        // Ticking table 8 makes the form valid for the default level 4, so only the lock can stop
        // the add.
        child<QCheckBox>(window, QStringLiteral("chkTable8"))->setChecked(true);
        // Shortens the lock wait so the failure comes after 300 ms.
        ResultStore::setLockWait(300);
        // Holds the lock file the program uses, the file name plus ".lock", as another computer
        // would.
        auto held = std::make_unique<QLockFile>(dir.file(kWorkFile + QStringLiteral(".lock")));
        QVERIFY(held->tryLock(0));
        // click returns the messages shown: a fixed prefix joined with busyReason().
        QCOMPARE(click(window, QStringLiteral("cmdAjouter")),
                 QStringList{QStringLiteral("Le travail n'a pas été enregistré : ") + ResultStore::busyReason()});
        // removePupil fails under the same lock, and lastChangeWasBusy reports that failure as a
        // busy file.
        QVERIFY(!ClassWorkFile::removePupil(QStringLiteral("CM1"), QStringLiteral("Paul")));
        QVERIFY(ResultStore::lastChangeWasBusy());
        // The file is unchanged by both failed attempts.
        QCOMPARE(dir.read(kWorkFile), QByteArray("4;6 7;2;90;05/03/2026;\r\n"));
        // With the lock released the same click shows nothing and appends the line dated today.
        held.reset();
        QCOMPARE(click(window, QStringLiteral("cmdAjouter")), QStringList());
        QCOMPARE(dir.read(kWorkFile), QByteArray("4;6 7;2;90;05/03/2026;\r\n4;8;2;90;10/03/2026;\r\n"));
    }

    // Work for the whole class at level 4, for Léa alone at level 9, for
    // Paul at level 12: Paul's marks before, during and after the work, on
    // both pages, and the next day.
    void marksOnBothStartPages()
    {
        WorkDir dir;
        writeClass(dir);
        // The work starts yesterday so today's runs count; the level-9 work is Léa's alone, so
        // Paul, the default pupil, sees no level-9 mark.
        ClassWorkFile::add(QStringLiteral("CM1"), work(4, {6, 7}, 2, 90, kToday.addDays(-1)));
        ClassWorkFile::add(QStringLiteral("CM1"), work(9, {3}, 1, 80, kToday.addDays(-1), {"Léa"}));
        ClassWorkFile::add(QStringLiteral("CM1"), work(12, {2, 3}, 1, 80, kToday.addDays(-1), {"Paul", "Léa"}));
        openFirstStartPage();
        QWidget *second = Shell::secondPage();
        // The level-4 mark shows on the first page and the level-12 mark on the second, each page
        // holding its own levels' buttons.
        QCOMPARE(marksShown(firstPage()), QStringList{"4: Travail demandé : 0 sur 2 séries réussies"});
        QCOMPARE(marksShown(second), QStringList{"12: Travail demandé : 0 sur 1 séries réussies"});
        QLabel *four = mark(firstPage(), 4);
        // The visible text is short; the tool tip carries the progress and doubles as the
        // accessible description.
        QCOMPARE(four->text(), QStringLiteral("à faire"));
        QCOMPARE(four->accessibleDescription(), four->toolTip());
        // The mark lies wholly left of its level button on both pages.
        QVERIFY(four->geometry().right() < child<QWidget>(firstPage(), QStringLiteral("cmd4"))->geometry().left());
        QVERIFY(mark(second, 12)->geometry().right()
                < child<QWidget>(second, QStringLiteral("cmd12"))->geometry().left());

        // The 100 counts for level 4; the 60 is under level 12's 80, so level 12 stays at 0 once
        // refreshWorkMarks re-reads the results.
        appendRun(4, 100, kToday, {6, 7});
        appendRun(12, 60, kToday, {2, 3});
        Shell::refreshWorkMarks();
        QCOMPARE(marksShown(firstPage()), QStringList{"4: Travail demandé : 1 sur 2 séries réussies"});
        QCOMPARE(marksShown(second), QStringList{"12: Travail demandé : 0 sur 1 séries réussies"});

        // A run with an extra table 8 still counts and finishes level 4; 80 reaches level 12's
        // score.
        appendRun(4, 90, kToday, {6, 7, 8});
        appendRun(12, 80, kToday, {2, 3});
        Shell::refreshWorkMarks();
        QCOMPARE(marksShown(firstPage()), QStringList{"4: Travail fait"});
        QCOMPARE(marksShown(second), QStringList{"12: Travail fait"});
        QCOMPARE(four->text(), QStringLiteral("fait"));

        // The next day the finished work shows no mark on either page.
        Clock::setToday(kToday.addDays(1));
        Shell::refreshWorkMarks();
        QCOMPARE(marksShown(firstPage()), QStringList());
        QCOMPARE(marksShown(second), QStringList());

        // Léa sees her own work; a page without a pupil shows none.
        Clock::setToday(kToday);
        // Setting the pupil label switches whose work is shown; Léa has no runs, so each of her
        // three pieces shows 0.
        Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Léa"));
        Shell::secondPage()->pupilLabel()->setText(QStringLiteral("Léa"));
        Shell::refreshWorkMarks();
        QCOMPARE(marksShown(firstPage()), QStringList{"4: Travail demandé : 0 sur 2 séries réussies"});
        QCOMPARE(marksShown(second), (QStringList{"9: Travail demandé : 0 sur 1 séries réussies",
                                                  "12: Travail demandé : 0 sur 1 séries réussies"}));
        // Choosing a class this way leaves the page without a pupil, so no mark shows.
        trigger(firstPage(), QStringLiteral("mnuEntChoixClasse"));
        QCOMPARE(marksShown(firstPage()), QStringList());
    }

    // "Travail de la classe…" is a teacher item like the others: after the
    // other teacher items of "Elèves", unlocked by the password when a
    // class is shown, locked again by its use.
    void teacherItem()
    {
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        QAction *classWork = item(firstPage(), QStringLiteral("mnuTravailClasse"));
        QVERIFY(classWork);
        QCOMPARE(classWork->text(), QStringLiteral("Travail d&e la classe…"));
        const QList<QAction *> actions = child<QMenu>(firstPage(), QStringLiteral("mnuElèves"))->actions();
        // The item sits right after mnuDifficultésClasse in the "Elèves" menu, and only on the
        // first page.
        const qsizetype at = actions.indexOf(classWork);
        QVERIFY(at > 0);
        QCOMPARE(actions[at - 1]->objectName(), QStringLiteral("mnuDifficultésClasse"));
        QVERIFY(!item(Shell::secondPage(), QStringLiteral("mnuTravailClasse")));

        // Disabled until the password, and one use locks it again.
        QVERIFY(!classWork->isEnabled());
        enterPassword(kStartingPassword);
        QVERIFY(classWork->isEnabled());
        QCOMPARE(trigger(firstPage(), QStringLiteral("mnuTravailClasse")), QStringList());
        QVERIFY(!classWork->isEnabled());
        QWidget *window = testing::window(QStringLiteral("frmTravail"));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Travail de la classe CM1"));
        // The first page stays disabled while the window is open and comes back with cmdFermer.
        QVERIFY(!firstPage()->isEnabled());
        click(window, QStringLiteral("cmdFermer"));
        QVERIFY(firstPage()->isEnabled());

        // Without a class the password leaves it locked.
        Shell::firstPage()->classLabel()->clear();
        enterPassword(kStartingPassword);
        QVERIFY(!classWork->isEnabled());
    }

    // The teacher adds "niveau 4, tables 6 et 7, 2 séries à 90" for Paul
    // alone, sees who has done it, then removes it.
    void classWorkWindow()
    {
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        QWidget *window = openClassWork();
        QVERIFY(window);
        // Defaults: level 4, 2 runs, score 90; the score spin starts at 50 and runs go up to 10,
        // as lines allow 1 to 10 runs.
        auto *level = child<QComboBox>(window, QStringLiteral("cboNiveau"));
        QCOMPARE(level->count(), 14);
        QCOMPARE(level->itemText(0), QStringLiteral("1 : Ecrire le produit"));
        QCOMPARE(level->currentText(),
                 QStringLiteral("4 : Calculer le produit de deux nombres de 1 chiffre sans quadrillage"));
        QCOMPARE(child<QSpinBox>(window, QStringLiteral("spnSéries"))->value(), 2);
        QCOMPARE(child<QSpinBox>(window, QStringLiteral("spnScore"))->value(), 90);
        QCOMPARE(child<QSpinBox>(window, QStringLiteral("spnScore"))->minimum(), 50);
        QCOMPARE(child<QSpinBox>(window, QStringLiteral("spnSéries"))->maximum(), 10);
        // Pupils are listed in class order and all ticked at first (Léa shown here).
        auto *pupils = child<QListWidget>(window, QStringLiteral("lstElèves"));
        QCOMPARE(entries(pupils), (QStringList{"Paul", "Léa"}));
        QCOMPARE(pupils->item(1)->checkState(), Qt::Checked);
        QCOMPARE(rows(window, QStringLiteral("lstTravail")), QStringList());

        // Index 1 is level 2, which takes no tables, so its boxes are disabled; index 3 is level
        // 4.
        level->setCurrentIndex(1);
        QVERIFY(!child<QCheckBox>(window, QStringLiteral("chkTable6"))->isEnabled());
        level->setCurrentIndex(3);
        // Without a table the add is refused with a message and no file is created.
        QCOMPARE(click(window, QStringLiteral("cmdAjouter")), QStringList{"Cochez au moins une table."});
        QVERIFY(!dir.exists(kWorkFile));
        // Real mouse clicks at (4, 8) inside each box tick it the way a user would.
        for (const char *name : {"chkTable6", "chkTable7"})
            QTest::mouseClick(child<QCheckBox>(window, QString::fromUtf8(name)), Qt::LeftButton,
                              {}, QPoint(4, 8));
        // With Léa unticked the line names Paul alone instead of the whole class.
        pupils->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(click(window, QStringLiteral("cmdAjouter")), QStringList());
        QCOMPARE(dir.read(kWorkFile), QByteArray("4;6 7;2;90;10/03/2026;Paul\r\n"));
        // Each row joins the work with how many of its pupils have finished.
        QCOMPARE(rows(window, QStringLiteral("lstTravail")),
                 QStringList{"Niveau 4, tables 6 et 7 : 2 séries à 90 ou plus, depuis le 10/03/2026, pour Paul — "
                             "0 élève sur 1 a fini"});
        // Paul's page shows the mark at once.
        QCOMPARE(marksShown(firstPage()), QStringList{"4: Travail demandé : 0 sur 2 séries réussies"});

        // The whole class, at level 1; two runs of Paul and one of Léa.
        pupils->item(1)->setCheckState(Qt::Checked);
        // With everyone ticked again the new work is whole-class: level 1, 1 run, score left at
        // 90.
        level->setCurrentIndex(0);
        child<QSpinBox>(window, QStringLiteral("spnSéries"))->setValue(1);
        click(window, QStringLiteral("cmdAjouter"));
        // Paul's two level-4 runs finish his work; Léa's level-1 run finishes hers, and Paul has
        // no level-1 run, so 1 of 2.
        appendRun(4, 100, kToday, {6, 7});
        appendRun(4, 90, kToday, {6, 7});
        appendRun(1, 100, kToday, {}, QStringLiteral("Léa"));
        // Reopening the window re-reads the progress.
        click(window, QStringLiteral("cmdFermer"));
        window = openClassWork();
        QCOMPARE(rows(window, QStringLiteral("lstTravail")),
                 (QStringList{"Niveau 4, tables 6 et 7 : 2 séries à 90 ou plus, depuis le 10/03/2026, pour Paul — "
                              "1 élève sur 1 a fini",
                              "Niveau 1 : 1 série à 90 ou plus, depuis le 10/03/2026, pour toute la classe — "
                              "1 élève sur 2 a fini"}));

        auto *list = child<QListWidget>(window, QStringLiteral("lstTravail"));
        // Remove stays disabled until a row is chosen; removing row 0 leaves only the level-1
        // line.
        QVERIFY(!child<QPushButton>(window, QStringLiteral("cmdRetirer"))->isEnabled());
        list->setCurrentRow(0);
        click(window, QStringLiteral("cmdRetirer"));
        QCOMPARE(dir.read(kWorkFile), QByteArray("1;;1;90;10/03/2026;\r\n"));
        QCOMPARE(entries(list).size(), 1);
    }

    // Paul opens "Mon travail" and starts the work: the level page opens
    // with the tables 6 and 7 chosen.
    void pupilWorkStartsTheLevel()
    {
        WorkDir dir;
        writeClass(dir);
        // The level-9 work is Léa's alone, so Paul's list has two rows, in file order.
        ClassWorkFile::add(QStringLiteral("CM1"), work(4, {6, 7}, 2, 90, kToday));
        ClassWorkFile::add(QStringLiteral("CM1"), work(9, {3}, 1, 80, kToday, {"Léa"}));
        ClassWorkFile::add(QStringLiteral("CM1"), work(1, {}, 1, 80, kToday));
        openFirstStartPage();
        QAction *myWork = item(firstPage(), QStringLiteral("mnuMonTravail"));
        QVERIFY(myWork);
        QCOMPARE(myWork->text(), QStringLiteral("Mon tra&vail"));
        QVERIFY(item(Shell::secondPage(), QStringLiteral("mnuMonTravail")));

        // frmMonTravail disables the first page; Commencer closes it, enables the page again and
        // opens the level-4 page frmCalcProdSans.
        trigger(firstPage(), QStringLiteral("mnuMonTravail"));
        QWidget *window = testing::window(QStringLiteral("frmMonTravail"));
        QVERIFY(window);
        QVERIFY(!firstPage()->isEnabled());
        QCOMPARE(rows(window, QStringLiteral("lstMonTravail")),
                 (QStringList{"Niveau 4, tables 6 et 7 : 2 séries à 90 ou plus, depuis le 10/03/2026 — "
                              "0 sur 2 séries réussies",
                              "Niveau 1 : 1 série à 80 ou plus, depuis le 10/03/2026 — 0 sur 1 séries réussies"}));
        QCOMPARE(child<QPushButton>(window, QStringLiteral("cmdCommencer"))->text(), QStringLiteral("&Commencer"));
        click(window, QStringLiteral("cmdCommencer"));
        QVERIFY(!testing::window(QStringLiteral("frmMonTravail")));
        QVERIFY(firstPage()->isEnabled());
        QWidget *page = testing::window(QStringLiteral("frmCalcProdSans"));
        QVERIFY(page);
        // Square 39 plus the table stands for each of tables 1 to 9; green marks the chosen tables
        // 6 and 7, the others stay white.
        for (int table = 1; table <= 9; ++table)
            QCOMPARE(leveltest::squareColor(page, leveltest::member(QStringLiteral("Carré"), 39 + table)),
                     table == 6 || table == 7 ? QColor(0x00, 0xFF, 0x00) : QColor(Qt::white));
        // The level page shows its own Commencer instead of starting a run at once.
        QVERIFY(child<QPushButton>(page, QStringLiteral("cmdCommencer"))->isVisible());
    }

    // The whole road: the teacher sets the work, Paul sees the mark and the
    // work, does it in two real runs, and the teacher sees it done.
    void fromTheTeacherToThePupilAndBack()
    {
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        QWidget *window = openClassWork();
        // Level 4, 2 runs at 90 and every pupil ticked are the defaults, so only the tables need
        // ticking for whole-class work.
        for (const char *name : {"chkTable6", "chkTable7"})
            child<QCheckBox>(window, QString::fromUtf8(name))->setChecked(true);
        click(window, QStringLiteral("cmdAjouter"));
        click(window, QStringLiteral("cmdFermer"));
        QCOMPARE(marksShown(firstPage()), QStringList{"4: Travail demandé : 0 sur 2 séries réussies"});

        for (int run = 1; run <= 2; ++run) {
            // aboutToShow is emitted by hand so the menu updates its items as on opening;
            // mnuMonTravail must then be enabled.
            Q_EMIT child<QMenu>(firstPage(), QStringLiteral("mnuElèves"))->aboutToShow();
            QVERIFY(item(firstPage(), QStringLiteral("mnuMonTravail"))->isEnabled());
            trigger(firstPage(), QStringLiteral("mnuMonTravail"));
            click(testing::window(QStringLiteral("frmMonTravail")), QStringLiteral("cmdCommencer"));
            QWidget *page = testing::window(QStringLiteral("frmCalcProdSans"));
            QVERIFY(page);
            leveltest::click(page, QStringLiteral("cmdCommencer"));
            // Answers 1 to 5 right give a run that counts; the mark already changes while the
            // level page is open.
            leveltest::answerRightFromTo(page, 1, 5);
            QCOMPARE(marksShown(firstPage()),
                     QStringList{run == 1 ? "4: Travail demandé : 1 sur 2 séries réussies" : "4: Travail fait"});
            leveltest::click(page, QStringLiteral("cmdFermer"));
            // Closing everything and reopening the start page gives each run a fresh start.
            closeAllWindows();
            openFirstStartPage();
        }
        // Paul has finished and Léa has not, so 1 of 2.
        QCOMPARE(rows(openClassWork(), QStringLiteral("lstTravail")),
                 QStringList{"Niveau 4, tables 6 et 7 : 2 séries à 90 ou plus, depuis le 10/03/2026, pour toute "
                             "la classe — 1 élève sur 2 a fini"});
    }

    // Deleting a pupil takes the pupil out of the work; deleting the class
    // (or its last pupil) deletes the work file.
    void deletionsTakeTheWorkAlong()
    {
        WorkDir dir;
        writeClass(dir);
        // Paul is in both lines; the level-5 line names him alone.
        dir.write(kWorkFile, "4;6 7;2;90;05/03/2026;Paul|L\xE9""a\r\n5;8;1;80;05/03/2026;Paul\r\n");
        openFirstStartPage();
        enterPassword(kStartingPassword);
        // The deletion asks first, and click and trigger return that question; Paul then leaves
        // the first line, and the level-5 line goes with him.
        QCOMPARE(trigger(firstPage(), QStringLiteral("mnuSupRésultElevChoisi")),
                 QStringList{"Voulez-vous réellement effacer les résultats de Paul ?"});
        QCOMPARE(dir.read(kWorkFile), QByteArray("4;6 7;2;90;05/03/2026;L\xE9""a\r\n"));

        // Léa is now the last pupil: deleting her results deletes the pupil list and the work file
        // as well.
        Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Léa"));
        enterPassword(kStartingPassword);
        trigger(firstPage(), QStringLiteral("mnuSupRésultElevChoisi"));
        QVERIFY(!dir.exists(QStringLiteral("ELEVESCM1.txt")));
        QVERIFY(!dir.exists(kWorkFile));

        // Restores the class with whole-class work, then deletes the whole class's results: the
        // list and the work file are gone.
        writeClass(dir);
        dir.write(kWorkFile, "4;6 7;2;90;05/03/2026;\r\n");
        // The class label is set again so the menu acts on CM1.
        Shell::firstPage()->classLabel()->setText(QStringLiteral("CM1"));
        enterPassword(kStartingPassword);
        trigger(firstPage(), QStringLiteral("mnuSuppRésultatsElèves"));
        QVERIFY(!dir.exists(QStringLiteral("ELEVESCM1.txt")));
        QVERIFY(!dir.exists(kWorkFile));
    }

private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestClassWork)
#include "tst_classwork.moc"
