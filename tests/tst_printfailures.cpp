// Every printed document that cannot be written says so: with no printer,
// the printed results, the progress chart and the class's difficulties go
// to a PDF, and on a full disk or in a read-only folder an error box names
// the file and the reason, and nothing is left behind (nor is an earlier
// document of that name harmed).

#include "TeacherFixtures.h"

#include "app/Startup.h"
#include "core/Platform.h"
#include "records/ResultStore.h"

#include <QDir>
#include <cerrno>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillaro;
using namespace testing;

namespace {

const QString kPdf = QStringLiteral("document.pdf");

void writeClass(const WorkDir &dir)
{
    dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
    dir.write(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Léa"), QStringLiteral("Hugo")}));
    dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Léa")}));
    dir.write(QStringLiteral("Léa.txt"), results({resultLine(4, 80), resultLine(7, 92)}));
    dir.write(QStringLiteral("Hugo.txt"), results({resultLine(4, 60)}));
    QDir(dir.path()).mkdir(QStringLiteral("Diagnostic"));
    dir.write(QStringLiteral("Diagnostic/Léa.csv"), "date;niveau;produit;essai;juste;erreurs\r\n"
                                                    "2026-03-04T10:00:00;4;7x8;1;0;table:7x8\r\n");
}

// A small disk of its own mounted on the folder while alive: full (every
// byte taken by one file) or read-only. Not mounted when the system refuses
// (not root, or no right to mount).
class SmallDisk
{
public:
    enum Kind { Full, ReadOnly };
    SmallDisk(const QString &folder, Kind kind) : m_folder(QFile::encodeName(folder))
    {
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", kind == ReadOnly ? MS_RDONLY : 0,
                            "size=64k")
                    == 0;
        if (!m_mounted || kind != Full)
            return;
        // An earlier document, then a file that takes what is left.
        QFile earlier(folder + QLatin1Char('/') + kPdf);
        if (earlier.open(QIODevice::WriteOnly))
            earlier.write("ancien document");
        earlier.close();
        QFile filler(folder + QStringLiteral("/remplissage"));
        if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const QByteArray block(1024, 'x');
            while (filler.write(block) == block.size()) {
            }
        }
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

struct Box
{
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
};

// Runs `action` and answers every message box with OK; returns the boxes
// shown.
QList<Box> boxesOf(const std::function<void()> &action)
{
    QList<Box> boxes;
    whileModal(action, [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box || !box->isVisible())
            return;
        boxes << Box{box->windowTitle(), box->icon(), box->text()};
        box->button(QMessageBox::Ok)->click();
    });
    return boxes;
}

// Prints the document as the teacher would, from the first page.
QList<Box> print(const QString &document)
{
    QWidget *page = firstPage();
    if (document == QLatin1String("results"))
        return boxesOf([&] { item(page, QStringLiteral("mnuImpRésultElèveChoisi"))->trigger(); });
    const QString itemName = document == QLatin1String("chart") ? QStringLiteral("mnuProgrèsElève")
                                                                 : QStringLiteral("mnuDifficultésClasse");
    const QString windowName = document == QLatin1String("chart") ? QStringLiteral("frmProgrèsElève")
                                                                   : QStringLiteral("frmDifficultésClasse");
    trigger(page, itemName);
    QWidget *shown = window(windowName);
    if (!shown)
        return {Box{QStringLiteral("<no window %1>").arg(windowName), QMessageBox::NoIcon, QString()}};
    return boxesOf([&] { child<QPushButton>(shown, QStringLiteral("cmdImprimer"))->click(); });
}

} // namespace

class TestPrintFailures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        isolateTeacherSettings(m_settings);
        PrintJob::setForcePdf(true);
        PrintJob::setPdfFileName(kPdf);
    }
    void cleanup()
    {
        closeAllWindows();
        ResultStore::setDataFolder(QString());
    }

    void documentNotWritten_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("disk");
        for (const char *document : {"results", "chart", "difficulties"}) {
            QTest::addRow("%s, full disk", document) << document << "full";
            QTest::addRow("%s, read-only folder", document) << document << "read-only";
        }
    }
    void documentNotWritten()
    {
        QFETCH(QString, document);
        QFETCH(QString, disk);
        WorkDir records;
        writeClass(records);
        ResultStore::setDataFolder(records.path());
        WorkDir documents; // the working directory: the documents folder of a home without one
        const bool full = disk == QLatin1String("full");
        SmallDisk small(documents.path(), full ? SmallDisk::Full : SmallDisk::ReadOnly);
        if (!small.mounted())
            QSKIP("a small disk of its own needs root and a system that lets it mount a tmpfs");
        const QStringList before = QDir(documents.path()).entryList(QDir::Files | QDir::Hidden);

        openFirstStartPage();
        enterPassword(kStartingPassword);
        const QList<Box> boxes = print(document);

        QVERIFY(!boxes.isEmpty());
        const Box &error = boxes.last();
        QCOMPARE(error.title, QStringLiteral("Erreur"));
        QCOMPARE(error.icon, QMessageBox::Critical);
        const QString reason = full ? QStringLiteral("le disque est plein. Aucun fichier n'a été laissé.")
                                    : QStringLiteral("le disque est en lecture seule.");
        QCOMPARE(error.text, QStringLiteral("Le document n'a pas pu être enregistré dans le fichier « %1 » : %2")
                                 .arg(documents.file(kPdf), reason));
        // Nothing new, nothing half written, the earlier document whole.
        QCOMPARE(QDir(documents.path()).entryList(QDir::Files | QDir::Hidden), before);
        if (full)
            QCOMPARE(documents.read(kPdf), QByteArray("ancien document"));
    }

private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestPrintFailures)
#include "tst_printfailures.moc"
