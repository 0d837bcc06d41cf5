/*
 * Tests the small windows: the Bravo celebration, whose six frames appear one per tick from the
 * outside in before the word shows, its own 200 ms timer, the end windows that play sound only
 * once the sound switch is on, and the About box that disables the first page until dismissed.
 * Each test opens the first start page in a fresh work folder, and cleanup closes every window so
 * the next test starts with none.
 */
#include "TestSupport.h"

#include "core/Platform.h"
#include "core/Shell.h"
#include "core/Features.h"
#include "app/SmallWindows.h"
#include "app/StartPages.h"
#include "app/Startup.h"
#include "core/Ui.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace quillaro;

namespace {
// For each of the six frames named through ui::arrayName("Ligne", i), tells whether it is shown;
// index 5 is the innermost frame.
QList<bool> framesShown(QWidget *bravo)
{
    QList<bool> shown;
    // isHidden is read rather than isVisible, so the answer depends only on the frame itself, not
    // on whether its window is on screen.
    for (int i = 0; i < 6; ++i)
        shown << !testing::child(bravo, ui::arrayName(QStringLiteral("Ligne"), i))->isHidden();
    return shown;
}
} // namespace

class TestSmallWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { testing::closeAllWindows(); }

    // Drives the animation by calling tick directly instead of waiting on the timer: tick n shows
    // frames 0 to n-1, so after tick 3 the expected list is true, true, true, false, false, false;
    // the seventh tick shows the word and an eighth keeps all frames shown.
    void celebrationShowsFramesFromOutsideIn()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        showBravo();
        auto *bravo = qobject_cast<BravoWindow *>(testing::window(QStringLiteral("frmBravo")));
        QVERIFY(bravo);
        auto *word = testing::child<QLabel>(bravo, QStringLiteral("Label1"));
        QCOMPARE(word->text(), QStringLiteral("Bravo !"));
        QCOMPARE(framesShown(bravo), QList<bool>(6, false));
        QVERIFY(word->isHidden());
        for (int tick = 1; tick <= 6; ++tick) {
            bravo->tick();
            QList<bool> expected(6, false);
            for (int i = 0; i < tick; ++i)
                expected[i] = true;
            QCOMPARE(framesShown(bravo), expected);
            QVERIFY(word->isHidden());
        }
        bravo->tick();
        QVERIFY(!word->isHidden());
        bravo->tick();
        QCOMPARE(framesShown(bravo), QList<bool>(6, true));
    }

    // With the word shown, every frame is still drawn whole: the middle of
    // each side of the innermost frame is black, the word red on white.
    void celebrationFramesStayWhole()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        showBravo();
        auto *bravo = qobject_cast<BravoWindow *>(testing::window(QStringLiteral("frmBravo")));
        QVERIFY(bravo);
        // Seven ticks, six frames and then the word, so the grab holds the finished picture.
        for (int tick = 1; tick <= 7; ++tick)
            bravo->tick();
        const QImage image = bravo->grab().toImage();
        QWidget *inner = testing::child(bravo, QStringLiteral("Ligne(5)"));
        const QRect r = inner->geometry();
        // One pixel in from the middle of each edge of the innermost frame; these must stay black,
        // so the word's label does not paint over the frame lines.
        const QPoint sides[] = {{r.center().x(), r.top() + 1}, {r.center().x(), r.bottom() - 1},
                                {r.left() + 1, r.center().y()}, {r.right() - 1, r.center().y()}};
        for (const QPoint &p : sides)
            QVERIFY2(image.pixelColor(p) == QColor(Qt::black),
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(p.x()).arg(p.y()).arg(image.pixelColor(p).name())));
        // Inside the frame: white around the red word.
        auto *word = testing::child<QLabel>(bravo, QStringLiteral("Label1"));
        // Shrinking by 5 pixels on each side keeps the scan off the frame's black lines, so only
        // the inside is checked.
        const QRect inside = r.adjusted(5, 5, -5, -5);
        bool red = false;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red = red || c == QColor(0xFF, 0, 0);
                // Every pixel passes whose red is full: white, pure red, and the blended edges of
                // red text on white all have red 0xFF, while black or grey fail.
                QVERIFY(c.red() == 0xFF); // white, red, or red blended on white
            }
        QVERIFY(red);
        QVERIFY(word->isVisible());
    }

    void celebrationRunsOnItsOwnTimer()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        showBravo();
        QWidget *bravo = testing::window(QStringLiteral("frmBravo"));
        auto *timer = testing::child<QTimer>(bravo, QStringLiteral("Timer1"));
        QVERIFY(timer);
        // At 200 ms a tick, the word shows after seven ticks, about 1.4 s, well inside the 10 s
        // wait below.
        QCOMPARE(timer->interval(), 200);
        auto *word = testing::child<QLabel>(bravo, QStringLiteral("Label1"));
        QTRY_VERIFY_WITH_TIMEOUT(!word->isHidden(), 10000);
        QCOMPARE(framesShown(bravo), QList<bool>(6, true));
        closeBravo();
        // Lets the events queued by closing run before checking that the window is gone.
        QCoreApplication::processEvents();
        QVERIFY(!testing::window(QStringLiteral("frmBravo")));
    }

    void endWindowsAreSilentWithoutSound()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        // Counts are compared with the value read here, so plays earlier in the program do not
        // matter; with sound off, showing both windows must add nothing.
        const int before = Sound::playCount();
        showBravo();
        showFin();
        QCOMPARE(Sound::playCount(), before);
        QCOMPARE(testing::child<QLabel>(testing::window(QStringLiteral("frmFin")), QStringLiteral("lblFin"))->text(),
                 QStringLiteral("Fin"));
        closeBravo();
        closeFin();
        // Triggering the sound item turns sound on; Bravo and Fin then play once each, so the
        // count rises by 2.
        Shell::firstPage()->item(QStringLiteral("mnuSons"))->trigger();
        showBravo();
        showFin();
        QCOMPARE(Sound::playCount(), before + 2);
    }

    void aboutBoxBlocksFirstPageUntilOk_data()
    {
        QTest::addColumn<bool>("fromSecondPage");
        QTest::addColumn<int>("key");
        QTest::newRow("first page, Enter") << false << int(Qt::Key_Return);
        QTest::newRow("first page, Esc") << false << int(Qt::Key_Escape);
        QTest::newRow("second page, Esc") << true << int(Qt::Key_Escape);
    }

    void aboutBoxBlocksFirstPageUntilOk()
    {
        QFETCH(bool, fromSecondPage);
        QFETCH(int, key);
        testing::WorkDir dir;
        openFirstStartPage();
        StartPage *first = Shell::firstPage();
        StartPage *opener = fromSecondPage ? Shell::secondPage() : first;
        opener->item(QStringLiteral("mnuApropos"))->trigger();
        QWidget *about = testing::window(QStringLiteral("frmApropos"));
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QStringLiteral("A propos "));
        // The first page is disabled even when the box was opened from the second page, which
        // stays enabled.
        QVERIFY(!first->isEnabled());
        if (fromSecondPage)
            QVERIFY(Shell::secondPage()->isEnabled());
        QTest::keyClick(about, Qt::Key(key));
        QCoreApplication::processEvents();
        QVERIFY(!testing::window(QStringLiteral("frmApropos")));
        QVERIFY(first->isEnabled());
    }
};

QTEST_MAIN(TestSmallWindows)
#include "tst_smallwindows.moc"
