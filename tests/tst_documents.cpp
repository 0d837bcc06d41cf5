// Where the documents written for the teacher go: "Quillaro" in the user's
// documents folder (created when needed), the data folder without one; and
// the notice that gives the whole path and opens the folder. The test
// program runs with a temporary home of its own (TestSupport), never the
// user's.

#include "TeacherFixtures.h"

#include "app/Startup.h"
#include "core/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

using namespace quillaro;
using namespace testing;

namespace {
const QString kSavedPrefix =
    QStringLiteral("Aucune imprimante n'est installée : le document a été enregistré dans le fichier ");

// Gives the temporary home a documents folder (or none), as the desktop
// would: $HOME/Documents, or the folder that user-dirs.dirs names.
class Home
{
public:
    explicit Home(const QString &documents, const QString &userDirsEntry = QString())
        : m_home(temporaryHome())
    {
        QDir(m_home).removeRecursively();
        QDir().mkpath(m_home);
        if (!documents.isEmpty())
            QDir(m_home).mkpath(documents);
        if (!userDirsEntry.isEmpty()) {
            QDir(m_home).mkpath(QStringLiteral(".config"));
            QFile dirs(m_home + QStringLiteral("/.config/user-dirs.dirs"));
            if (dirs.open(QIODevice::WriteOnly))
                dirs.write("XDG_DOCUMENTS_DIR=\"" + userDirsEntry.toUtf8() + "\"\n");
        }
    }
    ~Home() { QDir(m_home).removeRecursively(); }
    QString path(const QString &relative) const { return QDir(m_home).filePath(relative); }

private:
    QString m_home;
};

// Records the folders that "&Ouvrir le dossier" asks to open; answers
// whether a file manager started.
struct OpenedFolders
{
    QStringList folders;
    bool starts = true;
    OpenedFolders()
    {
        Documents::setFolderOpener([this](const QString &folder) {
            folders << folder;
            return starts;
        });
    }
    ~OpenedFolders() { Documents::setFolderOpener({}); }
};

// Runs `action` and answers its notices by clicking the button of that
// object name; returns their texts.
QStringList answerNotices(const std::function<void()> &action, const QString &buttonName)
{
    QStringList texts;
    whileModal(action, [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        if (auto *button = box->findChild<QPushButton *>(buttonName))
            button->click();
        else
            box->button(QMessageBox::Ok)->click();
    });
    return texts;
}

QString same(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}
} // namespace

class TestDocuments : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!temporaryHome().isEmpty());
        QCOMPARE(QDir::homePath(), temporaryHome());
        isolateTeacherSettings(m_settings);
        // Settings in test mode ignore user-dirs.dirs: leave that to Qt's
        // normal lookup, which reads it from the temporary home.
        QStandardPaths::setTestModeEnabled(false);
    }
    void cleanup() { closeAllWindows(); }

    void folder_data()
    {
        QTest::addColumn<QString>("documents"); // made in the home; empty: none
        QTest::addColumn<QString>("userDirs");  // XDG_DOCUMENTS_DIR; empty: none
        QTest::addColumn<QString>("expected");  // relative to the home; empty: the data folder
        QTest::newRow("Documents") << "Documents" << "" << "Documents/Quillaro";
        QTest::newRow("named by user-dirs") << "Mes documents" << "$HOME/Mes documents"
                                            << "Mes documents/Quillaro";
        QTest::newRow("no documents folder") << "" << "" << "";
        QTest::newRow("user-dirs names the home") << "" << "$HOME/" << "";
    }

    void folder()
    {
        QFETCH(QString, documents);
        QFETCH(QString, userDirs);
        QFETCH(QString, expected);
        WorkDir dir;
        Home home(documents, userDirs);
        const QString folder = Documents::folder();
        if (expected.isEmpty()) {
            QCOMPARE(same(folder), same(dir.path()));
            QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("Documents"))));
        } else {
            QCOMPARE(folder, home.path(expected));
            QVERIFY(QFileInfo(folder).isDir());
            // A second call finds the folder made by the first.
            QCOMPARE(Documents::folder(), folder);
        }
    }

    // Started with "--dossier DIR" on a desktop without a documents folder:
    // documents go to that data folder, not to the working directory.
    void folderWithDataFolderOption()
    {
        WorkDir dir;
        Home home{QString()};
        QTemporaryDir data;
        QVERIFY(chooseDataFolder(data.path()));
        const QString folder = Documents::folder();
        useDataFolder(QString());
        QCOMPARE(same(folder), same(data.path()));
        QVERIFY(!QFileInfo::exists(home.path(QStringLiteral("Documents"))));
    }

    // The notice gives the whole path; "&Ouvrir le dossier" opens the
    // document's folder, OK opens nothing; when no file manager starts, an
    // error box says so and names the folder.
    void noticeOpensTheFolder_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("sentence"); // empty: the notice's own
        QTest::addColumn<bool>("managerStarts");
        QTest::newRow("Ouvrir le dossier") << "cmdOuvrirDossier" << true << "La classe a été exportée." << true;
        QTest::newRow("OK") << "" << false << "La classe a été exportée." << true;
        QTest::newRow("own sentence") << "cmdOuvrirDossier" << true << "" << true;
        QTest::newRow("no file manager") << "cmdOuvrirDossier" << true << "La classe a été exportée." << false;
    }

    void noticeOpensTheFolder()
    {
        QFETCH(QString, button);
        QFETCH(bool, opened);
        QFETCH(QString, sentence);
        QFETCH(bool, managerStarts);
        WorkDir dir;
        Home home(QStringLiteral("Documents"));
        OpenedFolders recorder;
        recorder.starts = managerStarts;
        const QString path = Documents::folder() + QStringLiteral("/classe.csv");
        QString label;
        const QStringList texts = answerNotices(
            [&] {
                QTimer::singleShot(0, [&] {
                    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                        if (auto *b = box->findChild<QPushButton *>(QStringLiteral("cmdOuvrirDossier")))
                            label = b->text();
                });
                if (sentence.isEmpty())
                    Documents::announce(nullptr, path);
                else
                    Documents::announce(nullptr, sentence, path);
            },
            button);
        const QString shown =
            sentence.isEmpty() ? QStringLiteral("Le document a été enregistré dans le fichier :") : sentence;
        QStringList expected{shown + QLatin1Char('\n') + path};
        if (!managerStarts)
            expected << QStringLiteral("Aucun gestionnaire de fichiers n'a pu être lancé pour ouvrir le dossier :\n")
                            + home.path(QStringLiteral("Documents/Quillaro"))
                            + QStringLiteral("\nOuvrez-le vous-même pour y trouver le document.");
        QCOMPARE(texts, expected);
        QCOMPARE(label, QStringLiteral("&Ouvrir le dossier"));
        QCOMPARE(recorder.folders, opened ? QStringList{home.path(QStringLiteral("Documents/Quillaro"))} : QStringList());
    }

    // A report printed from the menu with no printer lands in the documents
    // folder; the notice names the whole path and opens its folder.
    void reportGoesToTheDocumentsFolder()
    {
        WorkDir dir;
        Home home(QStringLiteral("Documents"));
        OpenedFolders recorder;
        PrintJob::setForcePdf(true);
        PrintJob::setPdfFileName(QStringLiteral("rapport.pdf"));
        dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
        dir.write(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Hugo")}));
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Hugo")}));
        dir.write(QStringLiteral("Hugo.txt"), results({resultLine(4, 72)}));
        openFirstStartPage();
        enterPassword(kStartingPassword);
        QStringList texts;
        whileModal([] { item(firstPage(), QStringLiteral("mnuImpRésultatsElèves"))->trigger(); },
                   [&](QWidget *modal) {
                       if (auto *input = qobject_cast<QInputDialog *>(modal)) {
                           input->setTextValue(QStringLiteral("4"));
                           input->accept();
                       } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible()) {
                           texts << box->text();
                           auto *open = box->findChild<QPushButton *>(QStringLiteral("cmdOuvrirDossier"));
                           open ? open->click() : box->button(QMessageBox::Ok)->click();
                       }
                   });
        const QString pdf = home.path(QStringLiteral("Documents/Quillaro/rapport.pdf"));
        QVERIFY(QFileInfo::exists(pdf));
        QCOMPARE(texts.value(1), kSavedPrefix + pdf);
        QVERIFY(!dir.exists(QStringLiteral("rapport.pdf")));
        QVERIFY(pdfText(pdf).contains(QStringLiteral("Hugo")));
        QCOMPARE(recorder.folders, QStringList{home.path(QStringLiteral("Documents/Quillaro"))});
        PrintJob::setForcePdf(false);
        PrintJob::setPdfFileName(QString());
    }

private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
