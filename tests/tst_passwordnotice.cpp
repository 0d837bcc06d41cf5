// The starting password is printed in every copy of the program: the first
// time it unlocks the teacher items in a run, a notice says so and how to
// change it; never again in the same run, and never for a password the
// teacher has chosen. Its own test program, as the notice is once per run.

#include "TeacherFixtures.h"

#include "app/Startup.h"

using namespace quillaro;
using namespace testing;

namespace {
QWidget *notice()
{
    return window(QStringLiteral("frmAvisMotDePasse"));
}
} // namespace

class TestPasswordNotice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { isolateTeacherSettings(m_settings); }
    void cleanup() { closeAllWindows(); }

    // Declared first: the functions run in this order within the one run.
    void noNoticeForAChosenPassword()
    {
        WorkDir dir;
        QVERIFY(TeacherPassword::change(QStringLiteral("craie-2026")));
        openFirstStartPage();
        QCOMPARE(enterPassword(QStringLiteral("craie-2026")), QStringList());
        QVERIFY(!notice());
        TeacherPassword::reset();
    }

    void noNoticeForAWrongPassword()
    {
        WorkDir dir;
        openFirstStartPage();
        QCOMPARE(enterPassword(QStringLiteral("kt58mwdh")),
                 QStringList{QStringLiteral("Vous n'avez pas tapé le bon mot de passe !")});
        QVERIFY(!notice());
    }

    // The notice leaves the pages usable (it is no modal box: the teacher
    // items are there to be used) and says how to change the password.
    void noticeOnceForTheStartingPassword()
    {
        WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Léa")}));
        openFirstStartPage();
        QCOMPARE(enterPassword(kStartingPassword), QStringList());
        QWidget *box = notice();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QVERIFY(!box->isModal());
        QVERIFY(firstPage()->isEnabled());
        QVERIFY(item(firstPage(), QStringLiteral("mnuEleveDefaut"))->isEnabled());
        const QString text = qobject_cast<QMessageBox *>(box)->text();
        QVERIFY2(text.contains(QStringLiteral("KT58MWDH")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("« MDP »")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("« Changer le mot de passe »")), qPrintable(text));
        qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        QVERIFY(!notice());

        // Again in the same run, even after the first page was closed.
        QCOMPARE(enterPassword(kStartingPassword), QStringList());
        QVERIFY(!notice());
        closeAllWindows();
        openFirstStartPage();
        QCOMPARE(enterPassword(kStartingPassword), QStringList());
        QVERIFY(!notice());
        QVERIFY(item(firstPage(), QStringLiteral("mnuEleveDefaut"))->isEnabled());
    }

private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestPasswordNotice)
#include "tst_passwordnotice.moc"
