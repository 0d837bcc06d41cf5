// The rules of a run, without widgets: points, end of the run, end timers,
// tables caption and table draws.

#include "TestSupport.h"

#include "core/Platform.h"
#include "exercise/ExerciseRun.h"

#include <QTest>

using namespace quillaro;

// Lets the QTest data columns below hold QList<int> values: the ways, the points after each
// product and the chosen tables.
Q_DECLARE_METATYPE(QList<int>)

namespace {
// How each product of a run goes: 0 right at once, 1 right after the
// help, 2 corrected.
enum ProductWay { AtOnce = 0, AfterHelp = 1, Corrected = 2 };
} // namespace

// Checks ExerciseRun and the table draws on their own, without a page: the points and state after
// each answer, where a run ends, the steps of the two end timers, the tables caption, and which
// table factors a draw can give.
class TestExerciseRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row holds five products and the points expected after each one. The rows work out as 20
    // points for right at once, 12 for right after the help and 0 for corrected. For example, "one
    // after help" gives 20, 20+12 = 32, then +20 three times for 92. Only the rows ending on 100
    // and 92 expect a celebration; 84, 80 and 0 do not.
    void pointsOverARun_data()
    {
        QTest::addColumn<QList<int>>("ways");
        QTest::addColumn<QList<int>>("pointsAfterEach");
        QTest::addColumn<bool>("celebrated");
        QTest::newRow("five right at once") << QList<int>{0, 0, 0, 0, 0} << QList<int>{20, 40, 60, 80, 100} << true;
        QTest::newRow("one after help") << QList<int>{0, 1, 0, 0, 0} << QList<int>{20, 32, 52, 72, 92} << true;
        QTest::newRow("two after help") << QList<int>{1, 0, 0, 0, 1} << QList<int>{12, 32, 52, 72, 84} << false;
        QTest::newRow("one corrected") << QList<int>{0, 0, 2, 0, 0} << QList<int>{20, 40, 40, 60, 80} << false;
        QTest::newRow("all corrected") << QList<int>{2, 2, 2, 2, 2} << QList<int>{0, 0, 0, 0, 0} << false;
    }
    // Drives the run through the states the pupil would see. A first wrong answer gives FirstWrong
    // and WaitingForHelp, and does not end the run. A second wrong answer after takeHelp gives
    // WrongAfterHelp and needs correct().
    void pointsOverARun()
    {
        QFETCH(QList<int>, ways);
        QFETCH(QList<int>, pointsAfterEach);
        QFETCH(bool, celebrated);

        ExerciseRun run;
        QCOMPARE(run.state(), RunState::ChoosingTables);
        run.start();
        for (int i = 0; i < ways.size(); ++i) {
            QCOMPARE(run.productNumber(), i + 1);
            QCOMPARE(run.state(), RunState::Answering);
            if (ways[i] == AtOnce) {
                QCOMPARE(run.validate(true), Outcome::Right);
            } else {
                QCOMPARE(run.validate(false), Outcome::FirstWrong);
                QVERIFY(!run.endedRun());
                QCOMPARE(run.state(), RunState::WaitingForHelp);
                run.takeHelp();
                QCOMPARE(run.helpCount(), 1);
                if (ways[i] == AfterHelp) {
                    QCOMPARE(run.validate(true), Outcome::Right);
                } else {
                    QCOMPARE(run.validate(false), Outcome::WrongAfterHelp);
                    run.correct();
                }
            }
            QCOMPARE(run.points(), pointsAfterEach[i]);
            // Only the fifth product ends the run, so next() is called only between products.
            QCOMPARE(run.endedRun(), i == 4);
            if (i < 4)
                run.next();
        }
        QCOMPARE(run.state(), RunState::RunOver);
        QCOMPARE(run.celebrates(), celebrated);
    }

    // A first wrong answer on the fifth product leaves the run open for the help. The second wrong
    // answer ends it: state() is already RunOver while phase() still waits for the correction.
    // correct() then adds nothing, so the total stays at 4 × 20 = 80.
    void lastProductEndsOnlyAfterTheHelp()
    {
        ExerciseRun run;
        run.start();
        for (int i = 0; i < 4; ++i) {
            run.validate(true);
            run.next();
        }
        QCOMPARE(run.validate(false), Outcome::FirstWrong);
        QVERIFY(!run.isOver());
        run.takeHelp();
        QCOMPARE(run.validate(false), Outcome::WrongAfterHelp);
        QVERIFY(run.endedRun());
        QCOMPARE(run.state(), RunState::RunOver);
        // The last product still awaits its correction.
        QCOMPARE(run.phase(), RunState::WaitingForCorrection);
        run.correct();
        QCOMPARE(run.points(), 80);
    }

    // A run built with false skips the table choice and starts on product 1, already answering.
    void levelsWithoutTableChoiceStartAnswering()
    {
        ExerciseRun run(false);
        QCOMPARE(run.state(), RunState::Answering);
        QCOMPARE(run.productNumber(), 1);
    }

    // The two ticks are interleaved five times on one run. The bravo timer shows for three ticks
    // and then closes; the fin timer shows for two.
    void endTimers()
    {
        ExerciseRun run;
        QList<TimerStep> bravo;
        QList<TimerStep> fin;
        for (int i = 0; i < 5; ++i) {
            bravo << run.bravoTick();
            fin << run.finTick();
        }
        const QList<TimerStep> bravoWanted{TimerStep::Show, TimerStep::Show, TimerStep::Show, TimerStep::Close,
                                           TimerStep::Close};
        const QList<TimerStep> finWanted{TimerStep::Show, TimerStep::Show, TimerStep::Close, TimerStep::Close,
                                         TimerStep::Close};
        QCOMPARE(bravo, bravoWanted);
        QCOMPARE(fin, finWanted);
    }

    // The tables come out in ascending order whatever order they were chosen in ({5, 2} gives 2
    // then 5). Each number is preceded by two spaces and the caption ends with one space.
    void tablesCaption_data()
    {
        QTest::addColumn<QList<int>>("tables");
        QTest::addColumn<QString>("caption");
        QTest::newRow("2 and 5") << QList<int>{5, 2} << QStringLiteral("Tables :  2  5 ");
        QTest::newRow("1, 3 and 9") << QList<int>{1, 3, 9} << QStringLiteral("Tables :  1  3  9 ");
        QTest::newRow("7 alone") << QList<int>{7} << QStringLiteral("Tables :  7 ");
    }
    void tablesCaption()
    {
        QFETCH(QList<int>, tables);
        QFETCH(QString, caption);
        QCOMPARE(quillaro::tablesCaption(testing::tableSelection(tables)), caption);
    }

    // The fixed seed makes every draw repeat from run to run. With {2, 5, 9} and 3000 draws, about
    // 1000 should land on each table, so 800 is the lower bound; every table not chosen must stay
    // at 0.
    void tableFactorOnlyFromChosenTables()
    {
        Rng rng(12345);
        const TableSelection seven = testing::tableSelection({7});
        for (int i = 0; i < 200; ++i)
            QCOMPARE(drawTableFactor(rng, seven), 7);

        const TableSelection some = testing::tableSelection({2, 5, 9});
        QList<int> seen(11, 0);
        for (int i = 0; i < 3000; ++i)
            ++seen[drawTableFactor(rng, some)];
        for (int t = 0; t <= 10; ++t) {
            if (some.has(t))
                QVERIFY2(seen[t] > 800, qPrintable(QString::number(seen[t])));
            else
                QCOMPARE(seen[t], 0);
        }
        // Level 5 draws on 1..10; slot 10 is never chosen.
        for (int i = 0; i < 300; ++i)
            QVERIFY(some.has(drawTableFactor(rng, some, 10)));
    }

    // The scripted values give 1, 5 and 9 in turn. With only table 9 chosen, the draw has to
    // reject 1 and 5 before it returns 9 on the third value. The script is emptied again after the
    // check.
    void tableFactorRedrawsUntilChosen()
    {
        // Int(Rnd * 9) + 1: 0.05 -> 1, 0.5 -> 5, 0.95 -> 9.
        Rng::setPageScript({0.05, 0.5, 0.95});
        Rng rng = Rng::forPage();
        QCOMPARE(drawTableFactor(rng, testing::tableSelection({9})), 9);
        Rng::setPageScript({});
    }
};

// Runs with a QCoreApplication only, as nothing here makes a widget.
QTEST_GUILESS_MAIN(TestExerciseRun)
#include "tst_exerciserun.moc"
