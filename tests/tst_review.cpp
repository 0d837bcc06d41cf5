// The products to review: the boxes replayed from a mistakes record, the
// products due on given days, a session asking a wrong product twice, and
// frmRevoir on the real pages with the lines it adds to the record.

#include "TeacherFixtures.h"

#include "app/Startup.h"
#include "core/Platform.h"
#include "core/Spoken.h"
#include "drill/ReviewSession.h"
#include "records/ReviewSchedule.h"

#include <QDir>
#include <QMenu>

using namespace quillaro;
using namespace testing;

namespace {

// Header line of the mistakes record, ended by CRLF like every record line. writePupil puts it
// first, so the lines a review adds start at index 3 after two seeded lines.
const QByteArray kHeader = "date;niveau;produit;essai;juste;erreurs\r\n";

// 7 x 8: wrong, right when due, right too soon, right when due, right too
// soon, right when due, wrong again.
const QList<QByteArray> kSevenEight = {
    "2026-03-01T09:00:00;4;7x8;1;0;table:7x8", "2026-03-01T09:05:00;table;8x7;1;1;",
    "2026-03-01T10:00:00;4;7x8;1;1;",         "2026-03-02T09:00:00;table;8x7;1;1;",
    "2026-03-04T09:00:00;4;7x8;1;1;",         "2026-03-05T09:00:00;4;7x8;1;1;",
    "2026-03-06T09:00:00;4;8x7;1;0;table:7x8",
};

// parseLine gives an empty optional for a line it cannot read. Such a line becomes a default
// MistakeEntry, which schedule() still adds.
MistakeEntry entry(const QByteArray &line)
{
    const std::optional<MistakeEntry> e = MistakeStore::parseLine(QString::fromUtf8(line));
    return e ? *e : MistakeEntry();
}

// Adds the entries in list order. boxReplay checks that the resulting boxes do not depend on that
// order.
ReviewSchedule schedule(const QList<QByteArray> &lines)
{
    ReviewSchedule s;
    for (const QByteArray &line : lines)
        s.add(entry(line));
    return s;
}

// Turns each card into "AxB box N due YYYY-MM-DD" and keeps the order of the list given. A line on
// 8x7 shows as 7x8, so the expected texts name the smaller factor first.
QStringList describe(const QList<ReviewCard> &cards)
{
    QStringList texts;
    for (const ReviewCard &c : cards)
        texts << QStringLiteral("%1x%2 box %3 due %4").arg(c.a).arg(c.b).arg(c.box).arg(c.due.toString(Qt::ISODate));
    return texts;
}

// Sets the day and time the program sees.
void setMoment(const QDateTime &moment)
{
    // Both the moment and the day are set, so code reading either sees the same date. cleanup()
    // clears both.
    Clock::setNow(moment);
    Clock::setToday(moment.date());
}

// Writes a class CM1 whose only pupil Paul is also the default, so the start page shows Paul. The
// Diagnostic folder is made before Paul.csv is written in it.
void writePupil(const WorkDir &dir, const QList<QByteArray> &record)
{
    dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
    dir.write(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Paul")}));
    dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Paul")}));
    QDir(dir.path()).mkdir(QStringLiteral("Diagnostic"));
    QByteArray bytes = kHeader;
    for (const QByteArray &line : record)
        bytes += line + "\r\n";
    dir.write(QStringLiteral("Diagnostic/Paul.csv"), bytes);
}

// Returns null when the item opens no frmRevoir, for example when it is disabled. Callers QVERIFY
// the result where that matters.
QWidget *openReview()
{
    trigger(firstPage(), QStringLiteral("mnuRevoir"));
    return window(QStringLiteral("frmRevoir"));
}

// Types the answer and validates it, as the pupil does.
QStringList answer(QWidget *review, const QString &typed)
{
    // Clearing first keeps an earlier answer from being prefixed to the new one. The returned list
    // holds the texts of any message boxes shown by the click.
    auto *edit = child<QLineEdit>(review, QStringLiteral("txtRéponse"));
    edit->clear();
    QTest::keyClicks(edit, typed);
    return click(review, QStringLiteral("cmdValider"));
}

} // namespace

class TestReview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Teacher settings go to m_settings, a temporary folder that lives as long as the test object.
    void initTestCase() { isolateTeacherSettings(m_settings); }
    void cleanup()
    {
        // Closing every window and unsetting the clock stops one test's moment or open dialogs
        // from leaking into the next.
        closeAllWindows();
        Clock::setNow(std::nullopt);
        Clock::setToday(std::nullopt);
    }

    // "lines" is how many kSevenEight lines are replayed. Traced, the intervals are 1 day into box
    // 2, 3 days into box 3 and 7 days into box 4. For example, right on 03-05 in box 3 gives box 4
    // due 03-12.
    void boxReplay_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("card");
        QTest::newRow("wrong") << 1 << "7x8 box 1 due 2026-03-01";
        QTest::newRow("right when due") << 2 << "7x8 box 2 due 2026-03-02";
        QTest::newRow("right too soon") << 3 << "7x8 box 2 due 2026-03-02";
        QTest::newRow("right the next day") << 4 << "7x8 box 3 due 2026-03-05";
        QTest::newRow("right a day early") << 5 << "7x8 box 3 due 2026-03-05";
        QTest::newRow("right three days on") << 6 << "7x8 box 4 due 2026-03-12";
        QTest::newRow("wrong again") << 7 << "7x8 box 1 due 2026-03-06";
    }

    // The replay follows the date order, whatever the order of the lines.
    void boxReplay()
    {
        QFETCH(int, lines);
        QFETCH(QString, card);
        // The first lines of the record, so each row checks the card after one more event.
        const QList<QByteArray> record = kSevenEight.mid(0, lines);
        QCOMPARE(describe(schedule(record).cards()), QStringList{card});
        // The same lines, latest first.
        QList<QByteArray> reversed(record.rbegin(), record.rend());
        QCOMPARE(describe(schedule(reversed).cards()), QStringList{card});
    }

    // Box 5 is the last: a right answer when due keeps it there, 21 days more.
    void lastBox()
    {
        // Wrong on 03-01 gives box 1 due 03-01. Right answers on 03-01, 03-02, 03-05 and 03-12,
        // each on its due day, give boxes 2 to 5 due 03-02, 03-05, 03-12 and 04-02.
        QList<QByteArray> record = {"2026-03-01T09:00:00;4;7x8;1;0;table:7x8"};
        for (const char *day : {"03-01", "03-02", "03-05", "03-12"}) // due in boxes 1 to 4
            record << "2026-" + QByteArray(day) + "T10:00:00;4;7x8;1;1;";
        QCOMPARE(describe(schedule(record).cards()), QStringList{"7x8 box 5 due 2026-04-02"});
        record << "2026-04-02T10:00:00;4;7x8;1;1;";
        QCOMPARE(describe(schedule(record).cards()), QStringList{"7x8 box 5 due 2026-04-23"});
    }

    // Only products of two factors from 2 to 9 are followed, and a right
    // answer after the help moves nothing; the products of a right column
    // calculation are right answers.
    void whatIsFollowed()
    {
        // Traced: 1x7 has a factor 1 and makes no card. 6x9 stays in box 1 because its right
        // answer is attempt 2. 3x4 was never wrong and has no card. 378x6 is not a product of two
        // factors from 2 to 9, but its error names 6x7. The right 378x6 at 09:06 then moves 6x7
        // and 6x8, both in box 1 by then, to box 2.
        ReviewSchedule s = schedule({
            "2026-03-01T09:00:00;table;1x7;1;0;table:1x7",
            "2026-03-01T09:01:00;4;6x9;1;0;table:6x9",
            "2026-03-01T09:02:00;4;6x9;2;1;",
            "2026-03-01T09:03:00;4;3x4;1;1;",
            "2026-03-01T09:04:00;9;378x6;1;0;table:6x7",
            "2026-03-01T09:05:00;4;6x8;1;0;table:6x8",
            "2026-03-01T09:06:00;9;378x6;1;1;",
        });
        // A code another version may write for the products by 10.
        s.add(MistakeEntry{QDateTime(QDate(2026, 3, 1), QTime(9, 7), Qt::UTC), "table", "10x7", 1, false,
                           {"table:7x10"}});
        // Three cards only: no card comes from 1x7, 3x4, 378x6 or the 10x7 entry.
        QCOMPARE(describe(s.cards()), (QStringList{"6x7 box 2 due 2026-03-02", "6x8 box 2 due 2026-03-02",
                                                   "6x9 box 1 due 2026-03-01"}));
    }

    // Lowest box first, then the longest in its box; at most the limit.
    void dueList_data()
    {
        // In the rows, 2x3 is due 03-01 and 4x5 03-02, both box 1. 7x8 is box 2 due 03-03 and 6x9
        // box 3 due 03-02. On 03-02, box 1 cards come before 6x9, and 2x3 precedes 4x5 as it has
        // waited longer.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("due");
        QTest::newRow("1 March") << QDate(2026, 3, 1) << QStringList{"2x3 box 1 due 2026-03-01"};
        QTest::newRow("2 March") << QDate(2026, 3, 2)
                                 << QStringList{"2x3 box 1 due 2026-03-01", "4x5 box 1 due 2026-03-02",
                                                "6x9 box 3 due 2026-03-02"};
        QTest::newRow("3 March") << QDate(2026, 3, 3)
                                 << QStringList{"2x3 box 1 due 2026-03-01", "4x5 box 1 due 2026-03-02",
                                                "7x8 box 2 due 2026-03-03", "6x9 box 3 due 2026-03-02"};
    }

    void dueList()
    {
        QFETCH(QDate, day);
        QFETCH(QStringList, due);
        // 6x9 is wrong on 02-26, right that day into box 2 due 02-27, then right as 9x6 on 02-27
        // into box 3 due 03-02. 8x7 is wrong and then right on 03-02, which puts 7x8 in box 2 due
        // 03-03.
        const ReviewSchedule s = schedule({
            "2026-02-26T09:00:00;4;6x9;1;0;table:6x9",
            "2026-02-26T09:01:00;4;6x9;1;1;",
            "2026-02-27T09:00:00;4;9x6;1;1;",
            "2026-03-01T08:00:00;4;2x3;1;0;table:2x3",
            "2026-03-02T08:00:00;4;8x7;1;0;table:7x8",
            "2026-03-02T08:01:00;4;8x7;1;1;",
            "2026-03-02T09:00:00;4;4x5;1;0;table:4x5",
        });
        QCOMPARE(describe(s.due(day)), due);
        // With a limit of 2 the list is cut to two cards, or fewer when fewer are due. On 1 March
        // that is 1.
        QCOMPARE(s.due(day, 2).size(), std::min<qsizetype>(2, due.size()));
    }

    // A session asks at most ten products; one answered wrong comes back
    // once at the end; each answer is a drill line of the record.
    void session()
    {
        // Builds 12 due cards (2x2, 2x3, 3x3, ...) to show that the session caps them at ten.
        QList<ReviewCard> due;
        for (int b = 2; b <= 9; ++b)
            for (int a = 2; a <= b && due.size() < 12; ++a)
                due << ReviewCard{a, b, 1, QDateTime(), QDate()};
        QCOMPARE(ReviewSession(due).count(), 10);

        ReviewSession s({ReviewCard{3, 4, 1, {}, {}}, ReviewCard{7, 8, 2, {}, {}}});
        const QDateTime when(QDate(2026, 3, 5), QTime(9, 7, 3));
        QCOMPARE(s.questionText(), QStringLiteral("3 × 4 = ?"));
        // A blank answer yields no entry and leaves the session asking the same product.
        QVERIFY(!s.answer(QStringLiteral("  "), when));
        QCOMPARE(s.step(), ReviewSession::Step::Asking);
        QStringList lines;
        const auto answer = [&](const QString &typed) {
            const std::optional<MistakeEntry> e = s.answer(typed, when);
            lines << (e ? MistakeStore::formatLine(*e) : QStringLiteral("<none>")) + QStringLiteral(" | ")
                         + s.verdictText();
            s.next();
        };
        // The wrong 3x4 is queued once more at the end, so the count grows from 2 to 3.
        answer(QStringLiteral("11"));
        QCOMPARE(s.count(), 3);
        QCOMPARE(s.questionText(), QStringLiteral("7 × 8 = ?"));
        // Surrounding spaces are ignored, so " 56 " counts as right.
        answer(QStringLiteral(" 56 "));
        QCOMPARE(s.questionText(), QStringLiteral("3 × 4 = ?"));
        QCOMPARE(s.number(), 3);
        // The repeated product answered wrong again is not queued a third time. The count stays 3
        // and the session ends.
        answer(QStringLiteral("13"));
        QCOMPARE(s.step(), ReviewSession::Step::Over);
        QCOMPARE(s.count(), 3);
        // Every line uses the level "table", attempt 1 and the moment passed to answer().
        QCOMPARE(lines, (QStringList{"2026-03-05T09:07:03;table;3x4;1;0;table:3x4 | Faux : 3 × 4 = 12",
                                     "2026-03-05T09:07:03;table;7x8;1;1; | Juste : 7 × 8 = 56",
                                     "2026-03-05T09:07:03;table;3x4;1;0;table:3x4 | Faux : 3 × 4 = 12"}));
        // Only 7x8 was right out of three answers.
        QCOMPARE(s.rightAnswers(), 1);
        QCOMPARE(s.answers(), 3);
    }

    // "&Produits à revoir" is in the Tables menu of both pages, for the
    // pupil shown.
    void menuItem()
    {
        // With no pupil shown, aboutToShow leaves the item disabled on both pages. Triggering it
        // then shows no message and opens no window.
        WorkDir dir;
        openFirstStartPage();
        for (QWidget *page : {firstPage(), static_cast<QWidget *>(Shell::secondPage())}) {
            QAction *review = item(page, QStringLiteral("mnuRevoir"));
            QVERIFY(review);
            QCOMPARE(review->text(), QStringLiteral("&Produits à revoir"));
            // The review item is the last action of the Tables menu.
            QCOMPARE(child<QMenu>(page, QStringLiteral("mnuTables"))->actions().last(), review);
            Q_EMIT child<QMenu>(page, QStringLiteral("mnuTables"))->aboutToShow();
            QVERIFY(!review->isEnabled());
        }
        QCOMPARE(trigger(firstPage(), QStringLiteral("mnuRevoir")), QStringList());
        QVERIFY(!window(QStringLiteral("frmRevoir")));
        // Once a pupil name is shown, the next aboutToShow enables the item.
        Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Paul"));
        Q_EMIT child<QMenu>(firstPage(), QStringLiteral("mnuTables"))->aboutToShow();
        QVERIFY(item(firstPage(), QStringLiteral("mnuRevoir"))->isEnabled());
    }

    // Paul got 3 x 4 and 7 x 8 wrong: frmRevoir asks them, 3 x 4 twice,
    // and each answer is written to his record.
    void reviewWindow()
    {
        WorkDir dir;
        writePupil(dir, {"2026-03-05T08:00:00;4;3x4;1;0;table:3x4", "2026-03-05T08:30:00;4;8x7;1;0;table:7x8"});
        setMoment(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3)));
        openFirstStartPage();
        QWidget *review = openReview();
        QVERIFY(review);
        // The first page stays disabled while frmRevoir is open and is enabled again after
        // cmdFermer.
        QVERIFY(!firstPage()->isEnabled());
        QCOMPARE(labelText(review, QStringLiteral("lblQuestion")), QStringLiteral("3 × 4 = ?"));
        QCOMPARE(labelText(review, QStringLiteral("lblCompteur")), QStringLiteral("Produit 1 sur 2"));
        QVERIFY(!child<QPushButton>(review, QStringLiteral("cmdSuivant"))->isEnabled());
        // An empty answer shows a message box instead of a verdict.
        QCOMPARE(answer(review, QString()), QStringList{"Tu n'as pas écrit le résultat !"});
        QCOMPARE(answer(review, QStringLiteral("11")), QStringList());
        QCOMPARE(labelText(review, QStringLiteral("lblRéponse")), QStringLiteral("Faux : 3 × 4 = 12"));
        QCOMPARE(spoken::lastAnnouncement(review), QStringLiteral("Faux. 3 fois 4 égale 12."));
        // After a verdict, Valider stays disabled until Suivant moves on.
        QVERIFY(!child<QPushButton>(review, QStringLiteral("cmdValider"))->isEnabled());
        click(review, QStringLiteral("cmdSuivant"));
        QCOMPARE(labelText(review, QStringLiteral("lblQuestion")), QStringLiteral("7 × 8 = ?"));
        QCOMPARE(labelText(review, QStringLiteral("lblRéponse")), QString());
        answer(review, QStringLiteral("56"));
        QCOMPARE(labelText(review, QStringLiteral("lblRéponse")), QStringLiteral("Juste : 7 × 8 = 56"));
        click(review, QStringLiteral("cmdSuivant"));
        QCOMPARE(labelText(review, QStringLiteral("lblQuestion")), QStringLiteral("3 × 4 = ?"));
        // The wrong 3x4 came back, so the counter total went from 2 to 3.
        QCOMPARE(labelText(review, QStringLiteral("lblCompteur")), QStringLiteral("Produit 3 sur 3"));
        // Right on its second asking, which makes the final score 2 of 3.
        answer(review, QStringLiteral("12"));
        click(review, QStringLiteral("cmdSuivant"));
        QCOMPARE(labelText(review, QStringLiteral("lblQuestion")),
                 QStringLiteral("C'est fini pour aujourd'hui : 2 sur 3 justes."));
        QVERIFY(child<QWidget>(review, QStringLiteral("txtRéponse"))->isHidden());
        QVERIFY(!child<QPushButton>(review, QStringLiteral("cmdSuivant"))->isEnabled());

        // Splitting on '\n' leaves each line's '\r' and a last empty piece after the final CRLF.
        // mid(3) skips the header and the two seeded lines.
        const QList<QByteArray> lines = dir.read(QStringLiteral("Diagnostic/Paul.csv")).split('\n');
        QCOMPARE(lines.mid(3), (QList<QByteArray>{"2026-03-05T09:07:03;table;3x4;1;0;table:3x4\r",
                                                  "2026-03-05T09:07:03;table;7x8;1;1;\r",
                                                  "2026-03-05T09:07:03;table;3x4;1;1;\r", ""}));
        click(review, QStringLiteral("cmdFermer"));
        QVERIFY(firstPage()->isEnabled());
    }

    // A pupil who got 7 x 8 wrong gets it back now, tomorrow after a right
    // answer, and in three days after another.
    void sevenTimesEightComesBack()
    {
        WorkDir dir;
        // 7x8 wrong at 09:00 on day 0 gives box 1 due that day.
        writePupil(dir, {"2026-03-05T09:00:00;4;7x8;1;0;table:7x8"});
        openFirstStartPage();
        const QDate day0(2026, 3, 5);
        // Sets the moment to 10:00 on the given day and opens the review. It answers only when 7x8
        // is asked and closes the window each time, so every call reads the record anew.
        const auto asked = [&](const QDate &day, const QString &typed = QString()) {
            setMoment(QDateTime(day, QTime(10, 0)));
            QWidget *review = openReview();
            const QString question = labelText(review, QStringLiteral("lblQuestion"));
            if (!typed.isEmpty() && question == QStringLiteral("7 × 8 = ?"))
                answer(review, typed);
            click(review, QStringLiteral("cmdFermer"));
            return question;
        };
        const QString nothing = QStringLiteral("Rien à revoir aujourd'hui. Reviens demain !");
        // Right on 03-05 gives box 2 due 03-06. Right on 03-06 gives box 3 due 03-09, so 03-07 and
        // 03-08 ask nothing.
        QCOMPARE(asked(day0, QStringLiteral("56")), QStringLiteral("7 × 8 = ?"));
        QCOMPARE(asked(day0), nothing);
        QCOMPARE(asked(day0.addDays(1), QStringLiteral("56")), QStringLiteral("7 × 8 = ?"));
        QCOMPARE(asked(day0.addDays(2)), nothing);
        QCOMPARE(asked(day0.addDays(3)), nothing);
        QCOMPARE(asked(day0.addDays(4)), QStringLiteral("7 × 8 = ?"));
    }

    void nothingDue()
    {
        WorkDir dir;
        // The record holds only the header, so no product is due whatever the day.
        writePupil(dir, {});
        openFirstStartPage();
        QWidget *review = openReview();
        QVERIFY(review);
        QCOMPARE(labelText(review, QStringLiteral("lblQuestion")),
                 QStringLiteral("Rien à revoir aujourd'hui. Reviens demain !"));
        QVERIFY(child<QWidget>(review, QStringLiteral("txtRéponse"))->isHidden());
        QVERIFY(!child<QPushButton>(review, QStringLiteral("cmdValider"))->isEnabled());
        QVERIFY(!child<QPushButton>(review, QStringLiteral("cmdSuivant"))->isEnabled());
    }

    // frmDifficultés says how many products are due and opens frmRevoir;
    // it counts again when frmRevoir closes.
    void difficultiesView()
    {
        WorkDir dir;
        writePupil(dir, {"2026-03-05T08:00:00;4;3x4;1;0;table:3x4", "2026-03-05T08:30:00;4;8x7;1;0;table:7x8"});
        setMoment(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3)));
        openFirstStartPage();
        // Opened with the clock set to 03-05, when 3x4 and 7x8 both fall due.
        trigger(firstPage(), QStringLiteral("mnuDifficultésElève"));
        QWidget *view = window(QStringLiteral("frmDifficultés"));
        QVERIFY(view);
        QCOMPARE(labelText(view, QStringLiteral("lblRevoir")), QStringLiteral("2 produits à revoir aujourd'hui."));
        click(view, QStringLiteral("cmdRevoir"));
        QWidget *review = window(QStringLiteral("frmRevoir"));
        QVERIFY(review);
        // 3x4 answered right moves to box 2 due the next day, leaving only 7x8 due.
        answer(review, QStringLiteral("12"));
        click(review, QStringLiteral("cmdFermer"));
        // Lets the events queued by closing frmRevoir, deferred deletions included, run before the
        // label is read.
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(labelText(view, QStringLiteral("lblRevoir")), QStringLiteral("1 produit à revoir aujourd'hui."));
        QVERIFY(!firstPage()->isEnabled()); // frmDifficultés is still open
    }

private:
    // Folder for the isolated teacher settings, removed when the test object is destroyed.
    QTemporaryDir m_settings;
};

// The moc include is needed because TestReview declares Q_OBJECT in this .cpp file.
QTEST_MAIN(TestReview)
#include "tst_review.moc"
