// The help window "frmAide": opened by the first item of the "?" menu of
// both start pages and by F1, a French guide whose table of contents leads
// to every part.

#include "TeacherFixtures.h"

#include "app/Startup.h"
#include "core/TeacherLock.h"

#include <QFile>
#include <QMenu>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

using namespace quillaro;
using namespace testing;

namespace {
// For "frmSuite" the second start page is reached by clicking cmdSuite on the first page, so it
// exists only after that click. Any other name is looked up as it stands, and callers QVERIFY the
// result because window() can give null.
QWidget *page(const QString &name)
{
    if (name == QStringLiteral("frmSuite"))
        click(firstPage(), QStringLiteral("cmdSuite"));
    return window(name);
}

// Looked up afresh on each call, so it always finds the help window that is open at that moment.
QTextBrowser *helpBrowser()
{
    return child<QTextBrowser>(window(QStringLiteral("frmAide")), QStringLiteral("txtAide"));
}

// Every anchor name of the document shown.
QSet<QString> anchorNames(const QTextDocument *doc)
{
    QSet<QString> names;
    // Anchor names sit on the character format of each fragment, so every fragment of every block
    // is read. One fragment may carry several names, and the set drops duplicates.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QStringList here = it.fragment().charFormat().anchorNames();
            for (const QString &name : here)
                names.insert(name);
        }
    }
    return names;
}

// Every picture (img src) of the document shown.
QStringList pictures(const QTextDocument *doc)
{
    QStringList names;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // In a QTextDocument an image is a character with an image format, and its name() is
            // the src as written in the HTML. The test later resolves that name through the
            // browser.
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    }
    return names;
}

// Every link target (href) of the document shown.
QStringList links(const QTextDocument *doc)
{
    QStringList targets;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // An anchor with an empty href is only a named target such as <a name>, not a link. It
            // is left out here and counted by anchorNames instead.
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                targets << format.anchorHref();
        }
    }
    return targets;
}
} // namespace

class TestHelp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Closing every window after each test means window("frmAide") starts out null in the next
    // test, which menuItemOpensHelp checks before triggering.
    void cleanup() { closeAllWindows(); }

    void menuItemOpensHelp_data()
    {
        QTest::addColumn<QString>("pageName");
        QTest::newRow("first page") << "frmDébut";
        QTest::newRow("second page") << "frmSuite";
    }

    // "A&ide" is the first item of the "?" menu, with F1, and opens the
    // guide without blocking the page.
    void menuItemOpensHelp()
    {
        QFETCH(QString, pageName);
        WorkDir dir;
        openFirstStartPage();
        QWidget *start = page(pageName);
        QVERIFY(start);
        auto *menu = child<QMenu>(start, QStringLiteral("mnuInfos"));
        QVERIFY(menu);
        // value(0) gives null instead of failing on an empty menu, so the QVERIFY below reports
        // it.
        QAction *help = menu->actions().value(0);
        QVERIFY(help);
        QCOMPARE(help->objectName(), QStringLiteral("mnuAide"));
        QCOMPARE(help->text(), QStringLiteral("A&ide"));
        QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
        // Requiring "mnuApropos" second pins the help item to the first place of the menu.
        QCOMPARE(menu->actions().value(1)->objectName(), QStringLiteral("mnuApropos"));

        QVERIFY(!window(QStringLiteral("frmAide")));
        help->trigger();
        QWidget *aide = window(QStringLiteral("frmAide"));
        QVERIFY(aide);
        QVERIFY(aide->isVisible());
        QCOMPARE(aide->windowTitle(), QStringLiteral("Aide de Quillaro"));
        // The help does not block: the first page stays enabled while it is open.
        QVERIFY(firstPage()->isEnabled());
        // A second use brings the same window back.
        help->trigger();
        // Comparing pointers shows that the second trigger reuses the open window instead of
        // making a new one.
        QCOMPARE(window(QStringLiteral("frmAide")), aide);
        click(aide, QStringLiteral("cmdFermer"));
        QVERIFY(!window(QStringLiteral("frmAide")));
    }

    // Reuses the two rows, so F1 is tried on both start pages.
    void f1OpensHelp_data() { menuItemOpensHelp_data(); }

    void f1OpensHelp()
    {
        QFETCH(QString, pageName);
        WorkDir dir;
        openFirstStartPage();
        QWidget *start = page(pageName);
        // The F1 shortcut reaches only the active window, so the page is raised and the test waits
        // for it to become active before sending the key.
        Shell::bringToFront(start);
        QVERIFY(QTest::qWaitForWindowActive(start));
        QTest::keyClick(start, Qt::Key_F1);
        QVERIFY(window(QStringLiteral("frmAide")));
    }

    // The guide is the French page of the resources; its table of contents
    // links only to parts that exist, and following one shows that part.
    void tableOfContentsLeadsToEveryPart()
    {
        WorkDir dir;
        openFirstStartPage();
        item(firstPage(), QStringLiteral("mnuAide"))->trigger();
        QTextBrowser *browser = helpBrowser();
        QVERIFY(browser);
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/aide/aide.html")));
        const QTextDocument *doc = browser->document();
        const QSet<QString> anchors = anchorNames(doc);
        const QStringList targets = links(doc);
        // The table of contents must hold at least 15 links. Each must be a "#name" fragment whose
        // name, without the '#', is an anchor: "#fichiers" needs an anchor "fichiers".
        QVERIFY(targets.size() >= 15);
        for (const QString &target : targets) {
            QVERIFY2(target.startsWith(QLatin1Char('#')), qPrintable(target));
            QVERIFY2(anchors.contains(target.mid(1)), qPrintable(target));
        }
        // The screenshots it shows are in the resources too.
        const QStringList shown = pictures(doc);
        QVERIFY(!shown.isEmpty());
        for (const QString &name : shown) {
            // loadResource resolves the src against the browser's source, qrc:/aide/aide.html, so
            // relative names come from the resources. A null QImage means the bytes are missing or
            // are not a picture.
            const QVariant data = browser->loadResource(QTextDocument::ImageResource, QUrl(name));
            QVERIFY2(!QImage::fromData(data.toByteArray()).isNull(), qPrintable(name));
        }
        // Scrolling to 0 first means a value above 0 after setSource can only come from jumping to
        // the "fichiers" anchor.
        browser->verticalScrollBar()->setValue(0);
        browser->setSource(QUrl(QStringLiteral("qrc:/aide/aide.html#fichiers")));
        QVERIFY(browser->verticalScrollBar()->value() > 0);
        click(window(QStringLiteral("frmAide")), QStringLiteral("cmdSommaire"));
        // cmdSommaire shows the guide with no fragment, that is, from its table of contents.
        QCOMPARE(browser->source().fragment(), QString());
    }

    // The list of reserved operations names every teacher item, as its
    // menu reads it.
    void reservedListNamesEveryTeacherItem()
    {
        WorkDir dir;
        openFirstStartPage();
        QFile page(QStringLiteral(":/aide/aide.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        // The reserved section starts at the anchor reserve and is cut at the next "<h3" heading,
        // so only that part is searched.
        const qsizetype start = html.indexOf(QStringLiteral("name=\"reserve\""));
        QVERIFY(start >= 0);
        QTextDocument section;
        // Parsing the HTML piece into a QTextDocument turns tags and entities into plain text, and
        // simplified() merges spaces and line breaks, so a name split across lines still matches.
        section.setHtml(html.mid(start, html.indexOf(QStringLiteral("<h3"), start) - start));
        const QString listed = section.toPlainText().simplified();
        for (const QString &name : TeacherLock::itemNames()) {
            QAction *action = item(firstPage(), name);
            QVERIFY2(action, qPrintable(name));
            // The mnemonic '&' is removed, so "&Sauvegarder" is looked for as "Sauvegarder".
            const QString text = action->text().remove(QLatin1Char('&'));
            QVERIFY2(listed.contains(text), qPrintable(text));
        }
    }

    // Esc closes the help, as its page says.
    void escapeClosesTheHelp()
    {
        WorkDir dir;
        openFirstStartPage();
        item(firstPage(), QStringLiteral("mnuAide"))->trigger();
        QVERIFY(helpBrowser());
        QTest::keyClick(helpBrowser(), Qt::Key_Escape);
        // QTRY_VERIFY polls while the event loop runs, since the window may close only after the
        // key event is processed.
        QTRY_VERIFY(!window(QStringLiteral("frmAide")));
    }

    void guideCovers_data()
    {
        QTest::addColumn<QString>("text");
        // Each string is its own row name; fromUtf8 keeps the accents and the ellipsis intact.
        for (const char *text :
             {"Valider", "Aide", "Correction", "Bravo", "Commencer", "KT58MWDH", "Changer le mot de passe",
              "motDePasse=", "Quillaro.conf", "~/.local/share/Quillaro", "Sauvegarder", "Ouvrir le dossier",
              "Documents", "Dossier des classes…", "--dossier", "Plein écran", "Tableau de la classe",
              "Progrès de l'élève choisi", "Exporter la classe vers un tableur",
              "Difficultés de l'élève choisi", "Difficultés de la classe", "F1"})
            QTest::newRow(text) << QString::fromUtf8(text);
    }

    void guideCovers()
    {
        QFETCH(QString, text);
        WorkDir dir;
        openFirstStartPage();
        item(firstPage(), QStringLiteral("mnuAide"))->trigger();
        QVERIFY(helpBrowser());
        // Searching the plain text means markup cannot split a phrase.
        QVERIFY2(helpBrowser()->toPlainText().contains(text), qPrintable(text));
    }
};

// QTEST_MAIN builds the application and runs every private slot as a test.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
