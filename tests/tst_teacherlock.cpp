#include "TeacherFixtures.h"

#include "core/Features.h"
#include "app/Startup.h"
#include "core/TeacherPassword.h"

#include <QFile>
#include <QSettings>

using namespace quillaro;
using namespace testing;

namespace {
const QString kWrong = QStringLiteral("Vous n'avez pas tapé le bon mot de passe !");

const QStringList kPupilItems{QStringLiteral("mnuImpRésultElèveChoisi"), QStringLiteral("mnuSupRésultElevChoisi")};
const QStringList kClassItems{QStringLiteral("mnuLectRésultElèves"), QStringLiteral("mnuImpRésultatsElèves"),
                              QStringLiteral("mnuSuppRésultatsElèves"), QStringLiteral("mnuEleveDefaut"),
                              QStringLiteral("mnuEnleverEleveDefaut"), QStringLiteral("mnuDifficultésClasse")};
const QString kChangeItem = QStringLiteral("mnuChangerMotDePasse");
// The teacher items that depend on no class or pupil.
const QStringList kAlwaysItems{QStringLiteral("mnuDossierClasses"), kChangeItem};

QStringList teacherItems()
{
    return kPupilItems + kClassItems + kAlwaysItems;
}


void showNames(const QString &className, const QString &pupil)
{
    Shell::firstPage()->classLabel()->setText(className);
    Shell::firstPage()->pupilLabel()->setText(pupil);
}

QByteArray settingsFileBytes()
{
    QSettings settings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro"));
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestTeacherLock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { isolateTeacherSettings(m_settings); }
    void cleanup()
    {
        closeAllWindows();
        TeacherPassword::reset();
    }

    // Known answers of PBKDF2-HMAC-SHA256 (RFC 7914, section 11, and the
    // widely published vectors for "password" / "salt").
    void pbkdf2_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("one iteration") << QByteArray("password") << QByteArray("salt") << 1
            << QByteArray::fromHex("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
        QTest::newRow("two iterations") << QByteArray("password") << QByteArray("salt") << 2
            << QByteArray::fromHex("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
        QTest::newRow("4096 iterations") << QByteArray("password") << QByteArray("salt") << 4096
            << QByteArray::fromHex("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
        QTest::newRow("two blocks") << QByteArray("passwd") << QByteArray("salt") << 1
            << QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                                   "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    }

    void pbkdf2()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, expected);
        QCOMPARE(TeacherPassword::pbkdf2Sha256(password, salt, iterations, int(expected.size())).toHex(),
                 expected.toHex());
    }

    // The right password unlocks the items that the names shown allow.
    void unlockByCondition_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QStringList>("unlocked");
        QTest::newRow("no class") << QString() << QString() << kAlwaysItems;
        QTest::newRow("class without pupil") << "CM1" << QString() << kClassItems + kAlwaysItems;
        QTest::newRow("class and pupil") << "CM1" << "Léa" << teacherItems();
    }

    void unlockByCondition()
    {
        QFETCH(QString, className);
        QFETCH(QString, pupil);
        QFETCH(QStringList, unlocked);
        WorkDir dir;
        openFirstStartPage();
        QCOMPARE(enabledItems(firstPage(), teacherItems()), QStringList());
        showNames(className, pupil);

        item(firstPage(), QStringLiteral("mnuMotDePasse"))->trigger();
        QWidget *dialog = window(QStringLiteral("frmMotDePasse"));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Mot de passe"));
        QVERIFY(!firstPage()->isEnabled());
        auto *field = child<QLineEdit>(dialog, QStringLiteral("txtMotDePasse"));
        typeInto(field, kStartingPassword);
        QCOMPARE(field->displayText(), QStringLiteral("********"));
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")), QStringList());

        QTRY_VERIFY(!window(QStringLiteral("frmMotDePasse")));
        QVERIFY(firstPage()->isEnabled());
        QCOMPARE(enabledItems(firstPage(), teacherItems()), unlocked);
    }

    // Passwords that are not exactly the password change nothing, even
    // after a right one.
    void wrongPassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("lower case") << "kt58mwdh";
        QTest::newRow("trailing blank") << "KT58MWDH ";
        QTest::newRow("empty") << "";
        QTest::newRow("shorter") << "KT58MWD";
    }

    void wrongPassword()
    {
        QFETCH(QString, typed);
        WorkDir dir;
        openFirstStartPage();
        showNames(QStringLiteral("CM1"), QStringLiteral("Léa"));
        QCOMPARE(enterPassword(typed), QStringList{kWrong});
        QCOMPARE(enabledItems(firstPage(), teacherItems()), QStringList());
        QVERIFY(firstPage()->isEnabled());

        QCOMPARE(enterPassword(kStartingPassword), QStringList());
        QCOMPARE(enterPassword(typed), QStringList{kWrong});
        QCOMPARE(enabledItems(firstPage(), teacherItems()), teacherItems());
        QVERIFY(!window(QStringLiteral("frmMotDePasse")));
    }

    // "&Annuler" (or Esc) locks the items, whatever was typed.
    void cancelLocks_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Annuler") << false;
        QTest::newRow("Esc") << true;
    }

    void cancelLocks()
    {
        QFETCH(bool, escape);
        WorkDir dir;
        openFirstStartPage();
        showNames(QStringLiteral("CM1"), QStringLiteral("Léa"));
        enterPassword(kStartingPassword);
        QCOMPARE(enabledItems(firstPage(), teacherItems()), teacherItems());

        item(firstPage(), QStringLiteral("mnuMotDePasse"))->trigger();
        QWidget *dialog = window(QStringLiteral("frmMotDePasse"));
        auto *field = child<QLineEdit>(dialog, QStringLiteral("txtMotDePasse"));
        typeInto(field, kStartingPassword);
        const QStringList boxes = escape ? withMessageBoxes([&] { QTest::keyClick(field, Qt::Key_Escape); })
                                         : click(dialog, QStringLiteral("cmdAnnuler"));
        QCOMPARE(boxes, QStringList());
        QTRY_VERIFY(!window(QStringLiteral("frmMotDePasse")));
        QVERIFY(firstPage()->isEnabled());
        QCOMPARE(enabledItems(firstPage(), teacherItems()), QStringList());
    }

    // From the second page the password unlocks the first page's items
    // only and brings the first page to the front.
    void fromSecondPage()
    {
        WorkDir dir;
        openFirstStartPage();
        showNames(QStringLiteral("CM1"), QStringLiteral("Léa"));
        click(firstPage(), QStringLiteral("cmdSuite"));
        QWidget *second = window(QStringLiteral("frmSuite"));
        QVERIFY(second);
        item(second, QStringLiteral("mnuMotDePasse"))->trigger();
        QWidget *dialog = window(QStringLiteral("frmMotDePasse"));
        QVERIFY(dialog);
        typeInto(child<QLineEdit>(dialog, QStringLiteral("txtMotDePasse")), kStartingPassword);
        QTest::keyClick(child<QLineEdit>(dialog, QStringLiteral("txtMotDePasse")), Qt::Key_Return);
        QTRY_VERIFY(!window(QStringLiteral("frmMotDePasse")));
        QCOMPARE(enabledItems(firstPage(), teacherItems()), teacherItems());
        QCOMPARE(enabledItems(second, teacherItems()), QStringList());
        QVERIFY(firstPage()->isVisible());
    }

    // The teacher sets a new password: the change locks the items first,
    // refuses an empty or mistyped one, keeps only a salted digest in the
    // settings, and from then on only the new password unlocks.
    void changePassword()
    {
        WorkDir dir;
        openFirstStartPage();
        showNames(QStringLiteral("CM1"), QStringLiteral("Léa"));
        enterPassword(kStartingPassword);
        QVERIFY(item(firstPage(), kChangeItem)->isEnabled());
        item(firstPage(), kChangeItem)->trigger();
        QCOMPARE(enabledItems(firstPage(), teacherItems()), QStringList());
        QWidget *dialog = window(QStringLiteral("frmChangerMotDePasse"));
        QVERIFY(dialog);
        QVERIFY(!firstPage()->isEnabled());
        auto *first = child<QLineEdit>(dialog, QStringLiteral("txtNouveau"));
        auto *again = child<QLineEdit>(dialog, QStringLiteral("txtConfirmation"));

        QCOMPARE(click(dialog, QStringLiteral("cmdOK")),
                 QStringList{QStringLiteral("Le nouveau mot de passe ne peut pas être vide !")});
        typeInto(first, QStringLiteral("Craie-2026"));
        typeInto(again, QStringLiteral("Craie-2025"));
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")),
                 QStringList{QStringLiteral("Les deux mots de passe tapés ne sont pas les mêmes !")});
        QVERIFY(dialog->isVisible());
        QCOMPARE(first->text(), QString());

        typeInto(first, QStringLiteral("Craie-2026"));
        typeInto(again, QStringLiteral("Craie-2026"));
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")), QStringList{QStringLiteral("Le mot de passe a été changé.")});
        QTRY_VERIFY(!window(QStringLiteral("frmChangerMotDePasse")));
        QVERIFY(firstPage()->isEnabled());

        const QString settingsFile = QSettings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro")).fileName();
        QVERIFY(settingsFile.startsWith(m_settings.path()));
        // Only its owner may read the file that holds the digest.
        QCOMPARE(QFile::permissions(settingsFile) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray stored = settingsFileBytes();
        QVERIFY(stored.contains("pbkdf2-sha256"));
        for (const QByteArray &secret : {QByteArray("Craie-2026"), QByteArray("Craie-2026").toBase64(),
                                         QByteArray("Craie-2026").toHex(), QByteArray("KT58MWDH")})
            QVERIFY2(!stored.contains(secret), secret.constData());

        QCOMPARE(enterPassword(kStartingPassword), QStringList{kWrong});
        QCOMPARE(enabledItems(firstPage(), teacherItems()), QStringList());
        QCOMPARE(enterPassword(QStringLiteral("craie-2026")), QStringList{kWrong});
        QCOMPARE(enterPassword(QStringLiteral("Craie-2026")), QStringList());
        QCOMPARE(enabledItems(firstPage(), teacherItems()), teacherItems());

        // Two changes to the same password keep different salts.
        QVERIFY(TeacherPassword::change(QStringLiteral("Craie-2026")));
        QVERIFY(settingsFileBytes() != stored);
        QVERIFY(TeacherPassword::matches(QStringLiteral("Craie-2026")));
    }

    void cancelChange()
    {
        WorkDir dir;
        openFirstStartPage();
        enterPassword(kStartingPassword);
        item(firstPage(), kChangeItem)->trigger();
        QWidget *dialog = window(QStringLiteral("frmChangerMotDePasse"));
        QVERIFY(dialog);
        typeInto(child<QLineEdit>(dialog, QStringLiteral("txtNouveau")), QStringLiteral("abc"));
        typeInto(child<QLineEdit>(dialog, QStringLiteral("txtConfirmation")), QStringLiteral("abc"));
        QCOMPARE(click(dialog, QStringLiteral("cmdAnnuler")), QStringList());
        QTRY_VERIFY(!window(QStringLiteral("frmChangerMotDePasse")));
        QVERIFY(firstPage()->isEnabled());
        QVERIFY(TeacherPassword::matches(kStartingPassword));
        QVERIFY(!TeacherPassword::matches(QStringLiteral("abc")));
    }

    // A damaged setting lets no password in, not even the built-in one:
    // not a digest, an iteration count that would make the check too weak
    // or too slow, a salt or digest that is not one.
    void damagedSetting_data()
    {
        QTest::addColumn<QString>("stored");
        // A right digest of "Craie" with 1000 iterations (too weak to be taken).
        const QByteArray salt("0123456789abcdef");
        const auto digest = [&](int iterations) {
            return QString::fromLatin1(
                TeacherPassword::pbkdf2Sha256("Craie", salt, iterations, 32).toBase64());
        };
        const QString saltText = QString::fromLatin1(salt.toBase64());
        QTest::newRow("not a digest") << "pbkdf2-sha256$x$$";
        QTest::newRow("empty digest") << "pbkdf2-sha256$100000$" + saltText + "$";
        QTest::newRow("digest not base64") << "pbkdf2-sha256$100000$" + saltText + "$@@@@";
        QTest::newRow("short digest") << "pbkdf2-sha256$100000$" + saltText + "$QUJD";
        QTest::newRow("too few iterations") << "pbkdf2-sha256$1000$" + saltText + "$" + digest(1000);
        QTest::newRow("too many iterations") << "pbkdf2-sha256$2000000000$" + saltText + "$" + digest(1000);
        QTest::newRow("other scheme") << "md5$100000$" + saltText + "$" + digest(1000);
    }
    void damagedSetting()
    {
        QFETCH(QString, stored);
        QSettings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro"))
            .setValue(QStringLiteral("enseignant/motDePasse"), stored);
        QVERIFY(!TeacherPassword::matches(kStartingPassword));
        QVERIFY(!TeacherPassword::matches(QStringLiteral("Craie")));
        QVERIFY(!TeacherPassword::matches(QString()));
        TeacherPassword::reset();
    }

    // The digests this program writes lie inside the range it accepts, and
    // one at the top of the range is still checked.
    void iterationBounds()
    {
        QVERIFY(TeacherPassword::minIterations <= TeacherPassword::iterations);
        QVERIFY(TeacherPassword::iterations <= TeacherPassword::maxIterations);
        const QByteArray salt("fedcba9876543210");
        const QString stored = QStringLiteral("pbkdf2-sha256$%1$%2$%3")
                                   .arg(TeacherPassword::maxIterations)
                                   .arg(QString::fromLatin1(salt.toBase64()))
                                   .arg(QString::fromLatin1(TeacherPassword::pbkdf2Sha256(
                                       "Craie", salt, TeacherPassword::maxIterations, 32).toBase64()));
        QSettings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro"))
            .setValue(QStringLiteral("enseignant/motDePasse"), stored);
        QVERIFY(TeacherPassword::matches(QStringLiteral("Craie")));
        TeacherPassword::reset();
    }

private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestTeacherLock)
#include "tst_teacherlock.moc"
