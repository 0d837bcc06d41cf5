// The sound module is loaded on first need: never at start, nor while the
// sound switch stays off; turning the switch on loads it, and the next
// right answer plays its clip through it. One test program of its own, so
// that nothing has loaded the module before.

#include "LevelDriving.h"

#include "core/Platform.h"

using namespace quillaro;
using namespace leveltest;

class TestSound : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { testing::resetPages(); }

    void switchOnLoadsTheClipsAndPlaysTheNext()
    {
        testing::WorkDir dir;
        QWidget *page = openRun(dir, 4, QStringLiteral("frmCalcProdSans"), {3});
        QVERIFY(page);
        QVERIFY(!Sound::isLoaded());

        // Sounds off (as at every start): a right answer plays nothing and
        // loads nothing.
        answerRight(page);
        QCOMPARE(Sound::playCount(), 0);
        QVERIFY(!Sound::isLoaded());
        click(page, QStringLiteral("cmdSuivant"));

        // Turned on: the module and its clips are there before any clip.
        setSound(true);
        QVERIFY(Sound::isLoaded());
        QCOMPARE(Sound::startedCount(), 0);
        answerRight(page);
        QCOMPARE(Sound::playCount(), 1);
        QCOMPARE(Sound::startedCount(), 1);

        // Off again: nothing more is played, the module stays.
        click(page, QStringLiteral("cmdSuivant"));
        setSound(false);
        answerRight(page);
        QCOMPARE(Sound::startedCount(), 1);
        QVERIFY(Sound::isLoaded());
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
