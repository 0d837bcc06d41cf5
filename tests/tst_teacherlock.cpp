/*
 * Exercises the teacher lock: a password dialog that enables the teacher menu items on the first
 * page, a dialog that changes the password, and TeacherPassword's PBKDF2-SHA256 digest kept in
 * QSettings. Each GUI test opens the first start page inside a WorkDir, sets the class and pupil
 * labels with showNames, drives the dialogs through the fixture helpers, and compares which
 * teacher items are enabled. initTestCase redirects the settings once into m_settings, and cleanup
 * closes every window and calls TeacherPassword::reset after each row, so every row starts from
 * the starting password. Lower-level tests write the setting directly, as a value or as raw file
 * text, and then call matches. On Unix a custom QSettings format checks file permissions at the
 * moment each write happens.
 */
#include "TeacherFixtures.h"

#include "core/Features.h"
#include "app/Startup.h"
#include "core/TeacherPassword.h"
#include "core/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace quillaro;
using namespace testing;

namespace {
// Text of the message box shown when a typed password is refused; tests expect the collected list
// of boxes to hold exactly this one entry.
const QString kWrong = QStringLiteral("Vous n'avez pas tapé le bon mot de passe !");

// Items that need a pupil as well as a class; only the "class and pupil" row of unlockByCondition
// expects them enabled.
const QStringList kPupilItems{QStringLiteral("mnuImpRésultElèveChoisi"), QStringLiteral("mnuSupRésultElevChoisi")};
// Items that need a class name to be shown but no pupil.
const QStringList kClassItems{QStringLiteral("mnuLectRésultElèves"), QStringLiteral("mnuImpRésultatsElèves"),
                              QStringLiteral("mnuSuppRésultatsElèves"), QStringLiteral("mnuEleveDefaut"),
                              QStringLiteral("mnuEnleverEleveDefaut"), QStringLiteral("mnuDifficultésClasse")};
// Kept apart because changePassword triggers it directly and checks that it is enabled once the
// items are unlocked.
const QString kChangeItem = QStringLiteral("mnuChangerMotDePasse");
// The teacher items that depend on no class or pupil.
const QStringList kAlwaysItems{QStringLiteral("mnuDossierClasses"), kChangeItem};

// Expected lists elsewhere are built by concatenating in this same order (pupil, class, always),
// and QCOMPARE on QStringList is order-sensitive.
QStringList teacherItems()
{
    return kPupilItems + kClassItems + kAlwaysItems;
}


// Sets the labels that decide which items the password unlocks; an empty QString means that no
// class or no pupil is shown.
void showNames(const QString &className, const QString &pupil)
{
    Shell::firstPage()->classLabel()->setText(className);
    Shell::firstPage()->pupilLabel()->setText(pupil);
}

// A digest of "Craie" as the program writes it.
QString craieDigest()
{
    // A fixed 16-byte salt makes the digest identical on every call, so rows can edit its text
    // (replace, chopped) and still know what they get; 32 bytes is one SHA-256 output.
    const QByteArray salt("0123456789abcdef");
    return TeacherPassword::digestText(TeacherPassword::minIterations, salt,
                                       TeacherPassword::pbkdf2Sha256("Craie", salt, TeacherPassword::minIterations, 32));
}

// What a settings format of the test finds in the settings folder each time
// QSettings writes the file: the files (lock files aside) that someone
// other than their owner may read.
QString g_watchedFolder;
// Filled by writeWatching; settingsFileOwnerOnlyFromTheStart expects it to be empty after both
// saves.
QStringList g_readableByOthers;

// Read side of the watching format: it loads nothing, so each QSettings built on it writes only
// the values the test sets.
bool readNothing(QIODevice &, QSettings::SettingsMap &)
{
    return true;
}

// Write side: QSettings calls it during the write, so the folder is scanned at that moment. Any
// non-.lock file with a permission bit beyond owner read/write is recorded. The User bits are
// masked too because Qt reports them for the current user. Each key is then written as key=value,
// one per line, so the file is never left empty.
bool writeWatching(QIODevice &device, const QSettings::SettingsMap &map)
{
    // Hidden and System entries are included so that any temporary file present in the folder is
    // checked as well.
    const QFileInfoList files =
        QDir(g_watchedFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files)
        if (!file.fileName().endsWith(QLatin1String(".lock"))
            && (file.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)))
            g_readableByOthers << file.fileName();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        device.write(it.key().toUtf8() + '=' + it.value().toString().toUtf8() + '\n');
    return true;
}

// sync pushes pending values to disk first; the result is an empty array if the file cannot be
// opened.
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
    // All later QSettings with this organisation and application name resolve under m_settings;
    // changePassword checks this.
    void initTestCase() { isolateTeacherSettings(m_settings); }
    void cleanup()
    {
        closeAllWindows();
        // Several rows change or damage the stored setting, so it is put back to the starting
        // password after each one.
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
        // Hex is compared so that failures print readable values; the requested length is the
        // expected size, 32 bytes for one block and 64 for the "two blocks" row, which forces a
        // second block.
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
        // Before any password is entered, every teacher item is disabled, whatever names are
        // shown.
        QCOMPARE(enabledItems(firstPage(), teacherItems()), QStringList());
        showNames(className, pupil);

        item(firstPage(), QStringLiteral("mnuMotDePasse"))->trigger();
        QWidget *dialog = window(QStringLiteral("frmMotDePasse"));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Mot de passe"));
        // The dialog is modal: the first page stays disabled until it closes.
        QVERIFY(!firstPage()->isEnabled());
        auto *field = child<QLineEdit>(dialog, QStringLiteral("txtMotDePasse"));
        typeInto(field, kStartingPassword);
        // The field masks each typed character.
        QCOMPARE(field->displayText(), QStringLiteral("********"));
        // click returns the texts of the message boxes raised; an empty list means the right
        // password showed no message.
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")), QStringList());

        // QTRY_VERIFY keeps processing events while polling, because the dialog closes after click
        // has returned.
        QTRY_VERIFY(!window(QStringLiteral("frmMotDePasse")));
        QVERIFY(firstPage()->isEnabled());
        // For example, "class without pupil" expects the six class items followed by the two
        // always-items, eight in all.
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

    // A wrong password is tried before and after a right one: the first try shows nothing gets
    // unlocked, the second shows a refusal keeps what is already unlocked.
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
        // After the refusal the dialog is gone, so a wrong password closes it rather than asking
        // again.
        QVERIFY(!window(QStringLiteral("frmMotDePasse")));
    }

    // "&Annuler" (or Esc) locks the items, whatever was typed.
    void cancelLocks_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Annuler") << false;
        QTest::newRow("Esc") << true;
    }

    // Items unlocked earlier are locked again even though the right password sits in the field.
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
        // Escape is sent inside withMessageBoxes so any box it raised would be collected as click
        // does; both branches must raise none.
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
        // The first page's Return key path is not used here; this test unlocks from the page
        // opened by cmdSuite.
        WorkDir dir;
        openFirstStartPage();
        showNames(QStringLiteral("CM1"), QStringLiteral("Léa"));
        // cmdSuite opens the second page, frmSuite.
        click(firstPage(), QStringLiteral("cmdSuite"));
        QWidget *second = window(QStringLiteral("frmSuite"));
        QVERIFY(second);
        item(second, QStringLiteral("mnuMotDePasse"))->trigger();
        QWidget *dialog = window(QStringLiteral("frmMotDePasse"));
        QVERIFY(dialog);
        typeInto(child<QLineEdit>(dialog, QStringLiteral("txtMotDePasse")), kStartingPassword);
        // Return in the field confirms the dialog, in place of clicking cmdOK.
        QTest::keyClick(child<QLineEdit>(dialog, QStringLiteral("txtMotDePasse")), Qt::Key_Return);
        QTRY_VERIFY(!window(QStringLiteral("frmMotDePasse")));
        QCOMPARE(enabledItems(firstPage(), teacherItems()), teacherItems());
        // The second page's own teacher items stay disabled.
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
        // Triggering the change locks every teacher item before the dialog is answered.
        QCOMPARE(enabledItems(firstPage(), teacherItems()), QStringList());
        QWidget *dialog = window(QStringLiteral("frmChangerMotDePasse"));
        QVERIFY(dialog);
        QVERIFY(!firstPage()->isEnabled());
        auto *first = child<QLineEdit>(dialog, QStringLiteral("txtNouveau"));
        auto *again = child<QLineEdit>(dialog, QStringLiteral("txtConfirmation"));

        // OK with both fields empty is refused with the empty-password message.
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")),
                 QStringList{QStringLiteral("Le nouveau mot de passe ne peut pas être vide !")});
        typeInto(first, QStringLiteral("Craie-2026"));
        typeInto(again, QStringLiteral("Craie-2025"));
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")),
                 QStringList{QStringLiteral("Les deux mots de passe tapés ne sont pas les mêmes !")});
        QVERIFY(dialog->isVisible());
        // After a mismatch the dialog stays open with the first field cleared, so the next
        // typeInto starts from empty.
        QCOMPARE(first->text(), QString());

        typeInto(first, QStringLiteral("Craie-2026"));
        typeInto(again, QStringLiteral("Craie-2026"));
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")), QStringList{QStringLiteral("Le mot de passe a été changé.")});
        QTRY_VERIFY(!window(QStringLiteral("frmChangerMotDePasse")));
        QVERIFY(firstPage()->isEnabled());

        // Built with the same organisation and application names as the program, so it names the
        // file the program wrote.
        const QString settingsFile = QSettings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro")).fileName();
        QVERIFY(settingsFile.startsWith(m_settings.path()));
        // Only its owner may read the file that holds the digest.
        QCOMPARE(QFile::permissions(settingsFile) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        // The file must name the scheme and must hold none of the forms of the secrets listed
        // below.
        const QByteArray stored = settingsFileBytes();
        QVERIFY(stored.contains("pbkdf2-sha256"));
        // The new password as plain text, Base64 and hex, and the old starting password.
        for (const QByteArray &secret : {QByteArray("Craie-2026"), QByteArray("Craie-2026").toBase64(),
                                         QByteArray("Craie-2026").toHex(), QByteArray("KT58MWDH")})
            QVERIFY2(!stored.contains(secret), secret.constData());

        // Once changed, the starting password is refused and locks nothing open; case also matters
        // for the new one.
        QCOMPARE(enterPassword(kStartingPassword), QStringList{kWrong});
        QCOMPARE(enabledItems(firstPage(), teacherItems()), QStringList());
        QCOMPARE(enterPassword(QStringLiteral("craie-2026")), QStringList{kWrong});
        QCOMPARE(enterPassword(QStringLiteral("Craie-2026")), QStringList());
        QCOMPARE(enabledItems(firstPage(), teacherItems()), teacherItems());

        // Two changes to the same password keep different salts.
        QVERIFY(TeacherPassword::change(QStringLiteral("Craie-2026")));
        // Compared with the snapshot from the first change, since only a fresh salt can change the
        // bytes for the same password.
        QVERIFY(settingsFileBytes() != stored);
        QVERIFY(TeacherPassword::matches(QStringLiteral("Craie-2026")));
    }

    // Cancelling the change dialog must leave the stored password untouched even when both fields
    // agree.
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
        // The old password still matches and the typed one was never stored.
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
        // Base64 digest of "Craie" for a given iteration count, using the fixed salt; each row is
        // scheme$count$salt$digest.
        const auto digest = [&](int iterations) {
            return QString::fromLatin1(
                TeacherPassword::pbkdf2Sha256("Craie", salt, iterations, 32).toBase64());
        };
        const QString saltText = QString::fromLatin1(salt.toBase64());
        // The count is not a number and both salt and digest are empty.
        QTest::newRow("not a digest") << "pbkdf2-sha256$x$$";
        QTest::newRow("empty digest") << "pbkdf2-sha256$100000$" + saltText + "$";
        QTest::newRow("digest not base64") << "pbkdf2-sha256$100000$" + saltText + "$@@@@";
        // Valid Base64 of at most three bytes, far shorter than a 32-byte digest.
        QTest::newRow("short digest") << "pbkdf2-sha256$100000$" + saltText + "$QUJD";
        // The digest is correct for 1000 iterations, so only the count rule can reject it.
        QTest::newRow("too few iterations") << "pbkdf2-sha256$1000$" + saltText + "$" + digest(1000);
        QTest::newRow("too many iterations") << "pbkdf2-sha256$2000000000$" + saltText + "$" + digest(1000);
        // A scheme name the program does not write, with otherwise well-formed fields.
        QTest::newRow("other scheme") << "md5$100000$" + saltText + "$" + digest(1000);
    }
    void damagedSetting()
    {
        QFETCH(QString, stored);
        // Writes the string straight under enseignant/motDePasse, the key the program reads.
        QSettings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro"))
            .setValue(QStringLiteral("enseignant/motDePasse"), stored);
        // Neither the starting password, the password the digest came from, nor an empty one may
        // pass.
        QVERIFY(!TeacherPassword::matches(kStartingPassword));
        QVERIFY(!TeacherPassword::matches(QStringLiteral("Craie")));
        QVERIFY(!TeacherPassword::matches(QString()));
        TeacherPassword::reset();
    }

    // The setting as it stands in the file: only its absence means the
    // starting password; a value that is anything but a digest the program
    // writes (empty, a list, an invalid or unknown value, a digest written
    // otherwise) lets nobody in, as the README says.
    void storedSetting_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("opens"); // the password that gets in, if any
        // An empty line writes only the group header, so the key is absent.
        QTest::newRow("no setting") << QByteArray() << kStartingPassword;
        QTest::newRow("a digest") << "motDePasse=" + craieDigest().toLatin1() << QStringLiteral("Craie");
        // Rows with an empty "opens" expect no typed password to match, the empty one included.
        QTest::newRow("empty") << QByteArray("motDePasse=") << QString();
        QTest::newRow("empty quotes") << QByteArray("motDePasse=\"\"") << QString();
        QTest::newRow("blanks") << QByteArray("motDePasse=\"  \"") << QString();
        // An unquoted comma makes the INI reader return a list instead of a string.
        QTest::newRow("a list") << "motDePasse=" + craieDigest().toLatin1() + ", x" << QString();
        QTest::newRow("invalid") << QByteArray("motDePasse=@Invalid()") << QString();
        QTest::newRow("unknown variant")
            << QByteArray("motDePasse=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x5Nope\\0)") << QString();
        // @ByteArray(...) gives a byte-array value rather than a string, so the same digest text
        // is refused by its type.
        QTest::newRow("bytes") << "motDePasse=@ByteArray(" + craieDigest().toLatin1() + ")" << QString();
        QTest::newRow("a number") << QByteArray("motDePasse=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)") << QString();
        QTest::newRow("signed count")
            << "motDePasse=" + craieDigest().toLatin1().replace("$10000$", "$+10000$") << QString();
        // chopped(1) removes the last character, which for the 44-character Base64 of 32 bytes is
        // the single '=' padding.
        QTest::newRow("digest without padding") << "motDePasse=" + craieDigest().toLatin1().chopped(1) << QString();
    }
    void storedSetting()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, opens);
        // Raw INI text replaces the file QSettings resolves for the program, so the test controls
        // its exact bytes.
        const QString fileName = QSettings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro")).fileName();
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[enseignant]\n" + line + "\n");
        file.close();

        // Only the "no setting" row, whose line is empty, counts as the starting password.
        QCOMPARE(TeacherPassword::isStartingPassword(), line.isEmpty());
        // Three passwords per row; exactly the one in "opens" matches, e.g. "a digest" accepts
        // "Craie" and refuses the other two.
        for (const QString &typed : {kStartingPassword, QStringLiteral("Craie"), QString()})
            QCOMPARE(TeacherPassword::matches(typed), typed == opens && !opens.isEmpty());
        // After reset the key behaves as absent again, whatever the row wrote.
        TeacherPassword::reset();
        QVERIFY(TeacherPassword::isStartingPassword());
        QVERIFY(TeacherPassword::matches(kStartingPassword));
    }

#ifdef Q_OS_UNIX
    // The settings file holds the password digest: nobody but its owner may
    // read it at any moment, from its first write on (and a file an older
    // version left readable is made owner-only before it is written again).
    void settingsFileOwnerOnlyFromTheStart()
    {
        // A fresh folder, so the Quillaro subfolder and the file are created by the first save.
        QTemporaryDir dir;
        g_watchedFolder = dir.filePath(QStringLiteral("Quillaro"));
        const QString path = g_watchedFolder + QStringLiteral("/Quillaro.conf");
        // The registered format routes every write through writeWatching, so each save triggers
        // the permission scan.
        const QSettings::Format watching = QSettings::registerFormat(QStringLiteral("conf"), readNothing, writeWatching);
        // With umask 022 new files would be readable by group and others, so passing requires save
        // to restrict them itself; the old mask is restored afterwards.
        const mode_t mask = ::umask(022);
        {
            QSettings first(path, watching);
            first.setValue(QStringLiteral("enseignant/motDePasse"), craieDigest());
            QVERIFY(UserSettings::save(first));
        }
        // Opens the file to group and others before the second save, as a file left readable would
        // be.
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadGroup | QFile::ReadOther));
        {
            QSettings again(path, watching);
            again.setValue(QStringLiteral("affichage/pleinEcran"), true);
            QVERIFY(UserSettings::save(again));
        }
        ::umask(mask);
        // Neither write saw a readable file, so the second save tightened the file before writing
        // it.
        QCOMPARE(g_readableByOthers, QStringList());
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
        // The key=value lines were actually written.
        QVERIFY(QFile(path).size() > 0);
    }
#endif

    // The digests this program writes lie inside the range it accepts, and
    // one at the top of the range is still checked.
    void iterationBounds()
    {
        // New digests are written with a count inside the accepted range.
        QVERIFY(TeacherPassword::minIterations <= TeacherPassword::iterations);
        QVERIFY(TeacherPassword::iterations <= TeacherPassword::maxIterations);
        const QByteArray salt("fedcba9876543210");
        // Same textual form as craieDigest, but at the largest count accepted.
        const QString stored = QStringLiteral("pbkdf2-sha256$%1$%2$%3")
                                   .arg(TeacherPassword::maxIterations)
                                   .arg(QString::fromLatin1(salt.toBase64()))
                                   .arg(QString::fromLatin1(TeacherPassword::pbkdf2Sha256(
                                       "Craie", salt, TeacherPassword::maxIterations, 32).toBase64()));
        QSettings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro"))
            .setValue(QStringLiteral("enseignant/motDePasse"), stored);
        // Matching shows the upper bound itself is accepted.
        QVERIFY(TeacherPassword::matches(QStringLiteral("Craie")));
        TeacherPassword::reset();
    }

private:
    // Redirected settings folder for the whole run, removed when the test object is destroyed.
    QTemporaryDir m_settings;
};

// Creates the application object the widgets need and runs every private slot in order.
QTEST_MAIN(TestTeacherLock)
#include "tst_teacherlock.moc"
