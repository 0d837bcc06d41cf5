// The teacher's class overview, a pupil's progress chart and the class's
// export for a spreadsheet, driven from the first start page's menu.

#include "TeacherFixtures.h"

#include "app/Startup.h"
#include "core/Features.h"
#include "core/Platform.h"
#include "records/ClassResults.h"
#include "teacher/TeacherWindows.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLegend>
#include <QLineSeries>
#include <QScreen>
#include <QScrollBar>
#include <QMenu>
#include <QSet>
#include <QTableWidget>

#include <optional>
#include <tuple>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillaro;
using namespace testing;

namespace {
const QString kOverview = QStringLiteral("frmTableauClasse");
const QString kProgress = QStringLiteral("frmProgrèsElève");
const QStringList kNewItems{QStringLiteral("mnuTableauClasse"), QStringLiteral("mnuProgrèsElève"),
                            QStringLiteral("mnuExporterClasse")};

const QColor kGreen(0x8C, 0xD9, 0x8C);
const QColor kOrange(0xFF, 0xC0, 0x66);
const QColor kRed(0xF2, 0x8B, 0x82);

// Class CM1: Léa played levels 4 (three runs), 10, 12 and 14; Hugo has no
// results file; Zoé has a damaged line between two records, and a level 1
// run of 100. "Zoé;B" has a separator in her name and one run.
void writeClass(const WorkDir &dir)
{
    dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
    dir.write(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Léa"), QStringLiteral("Hugo"),
                                                      QStringLiteral("Zoé"), QStringLiteral("Zoé;B")}));
    dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Léa")}));
    dir.write(QStringLiteral("Léa.txt"),
              results({resultLine(4, 60, QStringLiteral("05/03/2007")),
                       resultLine(10, 92, QStringLiteral("05/03/2007")),
                       resultLine(4, 96, QStringLiteral("12/03/2007")),
                       resultLine(14, 36, QStringLiteral("02/04/2007")),
                       resultLine(12, 50, QStringLiteral("02/04/2007")),
                       resultLine(4, 84, QStringLiteral("03/04/2007"))}));
    dir.write(QStringLiteral("Zoé.txt"),
              results({QStringLiteral("   1          100              05/03/2007          Toutes les tables"),
                       QStringLiteral("   3           8"), resultLine(5, 48, QStringLiteral("09/03/2007"))}));
    dir.write(QStringLiteral("Zoé;B.txt"), results({resultLine(4, 72, QStringLiteral("10/03/2007"))}));
}

// The texts of a table's row, level 1 to 14 then the last date.
QStringList rowTexts(QTableWidget *table, int row)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts << (table->item(row, c) ? table->item(row, c)->text() : QStringLiteral("<none>"));
    return texts;
}

QStringList rowNames(QTableWidget *table)
{
    QStringList names;
    for (int r = 0; r < table->rowCount(); ++r)
        names << table->verticalHeaderItem(r)->text();
    return names;
}

// Fourteen level cells and the date cell, the given cells filled.
QStringList cells(const QMap<int, QString> &levels, const QString &lastDate)
{
    QStringList texts;
    for (int level = 1; level <= kLevelCount; ++level)
        texts << levels.value(level);
    return texts << lastDate;
}

// Double-clicks a cell of the row, as the teacher would.
void doubleClickRow(QTableWidget *table, int row)
{
    const QRect cell = table->visualItemRect(table->item(row, 2));
    // A double click is a click, then a second press that doubles it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

// Class CE2 with these pupils (the first one the default pupil), each
// with a result on each of these levels.
void writeLongClass(const WorkDir &dir, const QStringList &names, const QList<int> &levels)
{
    dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CE2")}));
    dir.write(QStringLiteral("ELEVESCE2.txt"), crlf(names));
    dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CE2"), names.first()}));
    for (const QString &name : names) {
        QStringList lines;
        for (int level : levels)
            lines << resultLine(level, 92, QStringLiteral("13/12/2025"));
        dir.write(name + QStringLiteral(".txt"), results(lines));
    }
}

QWidget *openOverview()
{
    enterPassword(kStartingPassword);
    item(firstPage(), QStringLiteral("mnuTableauClasse"))->trigger();
    return window(kOverview);
}

QTableWidget *classTable(QWidget *overview)
{
    return child<QTableWidget>(overview, QStringLiteral("tblClasse"));
}

QList<QLineSeries *> chartSeries(QWidget *progress)
{
    QList<QLineSeries *> series;
    auto *view = child<QChartView>(progress, QStringLiteral("chtProgrès"));
    if (!view)
        return series;
    for (QAbstractSeries *s : view->chart()->series())
        series << qobject_cast<QLineSeries *>(s);
    return series;
}

QStringList seriesNames(const QList<QLineSeries *> &series)
{
    QStringList names;
    for (QLineSeries *s : series)
        names << QStringLiteral("%1 (%2)").arg(s->name()).arg(s->count());
    return names;
}

} // namespace

class TestClassOverview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        isolateTeacherSettings(m_settings);
        PrintJob::setForcePdf(true);
    }
    void cleanup() { closeAllWindows(); }

    // The three items close the "&Elèves" menu, after the other teacher items.
    void menuPlace()
    {
        WorkDir dir;
        openFirstStartPage();
        auto *menu = firstPage()->findChild<QMenu *>(QStringLiteral("mnuElèves"));
        QVERIFY(menu);
        QStringList names;
        for (QAction *a : menu->actions())
            names << a->objectName();
        QCOMPARE(names.mid(names.indexOf(QStringLiteral("mnuSuppRésultatsElèves")) + 1, kNewItems.size()), kNewItems);
        QCOMPARE(item(firstPage(), kNewItems[0])->text(), QStringLiteral("T&ableau de la classe"));
        QCOMPARE(item(firstPage(), kNewItems[1])->text(), QStringLiteral("Pr&ogrès de l'élève choisi"));
        QCOMPARE(item(firstPage(), kNewItems[2])->text(), QStringLiteral("E&xporter la classe vers un tableur"));
        // The second page has none of them.
        for (const QString &name : kNewItems)
            QVERIFY(!item(Shell::secondPage(), name));
    }

    // Locked at start; the password unlocks them by the names shown; each
    // use locks every teacher item again.
    void lockRules_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QStringList>("unlocked");
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("window");
        QTest::newRow("no class") << "" << "" << QStringList() << "" << "";
        QTest::newRow("class, overview") << "CM1" << "" << QStringList{kNewItems[0], kNewItems[2]} << kNewItems[0]
                                         << kOverview;
        QTest::newRow("class, export") << "CM1" << "" << QStringList{kNewItems[0], kNewItems[2]} << kNewItems[2]
                                       << "";
        QTest::newRow("pupil, progress") << "CM1" << "Léa" << kNewItems << kNewItems[1] << kProgress;
    }

    void lockRules()
    {
        QFETCH(QString, className);
        QFETCH(QString, pupil);
        QFETCH(QStringList, unlocked);
        QFETCH(QString, used);
        QFETCH(QString, window);
        WorkDir dir;
        writeClass(dir);
        dir.write(QStringLiteral("DEFAUT.txt"), QByteArray());
        openFirstStartPage();
        QCOMPARE(enabledItems(firstPage(), kNewItems), QStringList());
        Shell::firstPage()->classLabel()->setText(className);
        Shell::firstPage()->pupilLabel()->setText(pupil);
        enterPassword(kStartingPassword);
        QCOMPARE(enabledItems(firstPage(), kNewItems), unlocked);
        if (used.isEmpty())
            return;
        trigger(firstPage(), used);
        QCOMPARE(enabledItems(firstPage(), kNewItems), QStringList());
        QVERIFY(!item(firstPage(), QStringLiteral("mnuLectRésultElèves"))->isEnabled());
        QVERIFY(!item(firstPage(), QStringLiteral("mnuEleveDefaut"))->isEnabled());
        if (!window.isEmpty()) {
            QWidget *opened = testing::window(window);
            QVERIFY(opened);
            QVERIFY(!firstPage()->isEnabled());
            click(opened, QStringLiteral("cmdFermer"));
            QTRY_VERIFY(!testing::window(window));
            QVERIFY(firstPage()->isEnabled());
            QCOMPARE(enabledItems(firstPage(), kNewItems), QStringList());
        }
    }

    void overviewContent()
    {
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        QWidget *overview = openOverview();
        QVERIFY(overview);
        QCOMPARE(overview->windowTitle(), QStringLiteral("Tableau de la classe CM1"));
        QTableWidget *table = classTable(overview);
        QVERIFY(table);
        QCOMPARE(table->columnCount(), 15);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("1"));
        QCOMPARE(table->horizontalHeaderItem(13)->text(), QStringLiteral("14"));
        QCOMPARE(table->horizontalHeaderItem(14)->text(), QStringLiteral("Dernier essai"));
        QCOMPARE(rowNames(table), (QStringList{"Léa", "Hugo", "Zoé", "Zoé;B"}));
        QCOMPARE(rowTexts(table, 0),
                 cells({{4, "96 · 3"}, {10, "92 · 1"}, {12, "50 · 1"}, {14, "36 · 1"}}, "03/04/2007"));
        QCOMPARE(rowTexts(table, 1), cells({}, ""));
        QCOMPARE(rowTexts(table, 2), cells({{1, "100 · 1"}, {5, "48 · 1"}}, "09/03/2007"));
        QCOMPARE(rowTexts(table, 3), cells({{4, "72 · 1"}}, "10/03/2007"));

        // Coloured by the best score; an empty cell stays neutral.
        QCOMPARE(table->item(0, 3)->background().color(), kGreen);   // 96
        QCOMPARE(table->item(0, 9)->background().color(), kGreen);   // 92
        QCOMPARE(table->item(0, 11)->background().color(), kOrange); // 50
        QCOMPARE(table->item(3, 3)->background().color(), kOrange);  // 72
        QCOMPARE(table->item(2, 4)->background().color(), kRed);     // 48
        QCOMPARE(table->item(0, 13)->background().color(), kRed);    // 36
        QCOMPARE(table->item(1, 3)->background().style(), Qt::NoBrush);
        QCOMPARE(table->item(0, 0)->background().style(), Qt::NoBrush);
        QVERIFY(table->item(1, 3)->toolTip().isEmpty());
        QCOMPARE(table->item(0, 3)->toolTip(),
                 QStringLiteral("Dernier score : 84 le 03/04/2007\nMeilleur score : 96 en 3 essais"));

        // The totals: how many pupils reached 90 on each level.
        auto *totals = child<QTableWidget>(overview, QStringLiteral("tblTotaux"));
        QVERIFY(totals);
        QCOMPARE(rowTexts(totals, 0), cells({{1, "1"}, {2, "0"}, {3, "0"}, {4, "1"}, {5, "0"}, {6, "0"}, {7, "0"},
                                             {8, "0"}, {9, "0"}, {10, "1"}, {11, "0"}, {12, "0"}, {13, "0"},
                                             {14, "0"}},
                                            ""));
        // Nothing was written.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 6);
    }

    // Columns as wide as their texts (long names, "Dernier essai", dates,
    // scores), the whole class shown without scrolling, the window within
    // its screen: on a school screen and on a laptop at 200 % (960 x 540).
    void overviewFitsItsTexts_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("school screen") << "ecole";
        QTest::newRow("laptop at 200 %") << "portable";
    }

    void overviewFitsItsTexts()
    {
        QFETCH(QString, screen);
        WorkDir dir;
        const QStringList names{"Chloé Lefèvre", "Élodie Martin", "Maximilien Grandjean", "Léa", "Hugo Dupont-Moreau",
                                "Inès Benali", "Noé Fontaine"};
        writeLongClass(dir, names, {3, 4, 5, 8, 9});
        openFirstStartPage();
        QScreen *where = screenNamed(screen);
        QVERIFY(where);
        firstPage()->setScreen(where);
        firstPage()->move(where->availableGeometry().topLeft());
        QWidget *overview = openOverview();
        QVERIFY(overview);
        QTableWidget *table = classTable(overview);
        QVERIFY(table);

        const QFontMetrics fm(table->font());
        for (int c = 0; c < table->columnCount(); ++c) {
            int widest = fm.horizontalAdvance(table->horizontalHeaderItem(c)->text());
            for (int r = 0; r < table->rowCount(); ++r)
                widest = std::max(widest, fm.horizontalAdvance(table->item(r, c)->text()));
            QVERIFY2(table->columnWidth(c) >= widest,
                     qPrintable(QStringLiteral("column %1: %2 < %3").arg(c).arg(table->columnWidth(c)).arg(widest)));
        }
        const QFontMetrics headerMetrics(table->verticalHeader()->font());
        for (const QString &name : names)
            QVERIFY2(table->verticalHeader()->width() >= headerMetrics.horizontalAdvance(name), qPrintable(name));
        // Every row and every column in sight, no scroll bar.
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        QVERIFY(!table->verticalScrollBar()->isVisible());
        QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
        QVERIFY(table->verticalHeader()->length() <= table->viewport()->height());
        QVERIFY2(where->availableGeometry().contains(overview->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(overview->frameGeometry().x()).arg(overview->frameGeometry().y())
                                .arg(overview->width()).arg(overview->height())));
        // The totals keep to the table's columns.
        auto *totals = child<QTableWidget>(overview, QStringLiteral("tblTotaux"));
        for (int c = 0; c < table->columnCount(); ++c)
            QCOMPARE(totals->columnWidth(c), table->columnWidth(c));
    }

    // A class too long for the screen: only the rows scroll, the window
    // stays within the screen and every column is in sight.
    void longClassScrollsItsRows()
    {
        WorkDir dir;
        QStringList names;
        for (int i = 1; i <= 40; ++i)
            names << QStringLiteral("Élève numéro %1").arg(i);
        writeLongClass(dir, names, {4});
        openFirstStartPage();
        QWidget *overview = openOverview();
        QTableWidget *table = classTable(overview);
        QVERIFY(table);
        QVERIFY(table->verticalScrollBar()->isVisible());
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        QVERIFY(screenNamed(QStringLiteral("ecole"))->availableGeometry().contains(overview->frameGeometry()));
    }

    // A class without pupils says so in a sentence, in place of the table.
    void classWithoutPupils()
    {
        WorkDir dir;
        dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM2")}));
        dir.write(QStringLiteral("ELEVESCM2.txt"), QByteArray());
        openFirstStartPage();
        Shell::firstPage()->classLabel()->setText(QStringLiteral("CM2"));
        QWidget *overview = openOverview();
        QVERIFY(overview);
        QVERIFY(!classTable(overview)->isVisible());
        QVERIFY(!child<QWidget>(overview, QStringLiteral("tblTotaux"))->isVisible());
        QCOMPARE(labelText(overview, QStringLiteral("lblAucunElève")),
                 QStringLiteral("La classe CM2 n'a encore aucun élève. Ajoutez ses élèves par le menu Elèves, "
                                "« Entrée et choix des noms d'élèves »."));
        QVERIFY(child<QWidget>(overview, QStringLiteral("lblAucunElève"))->isVisible());
        click(overview, QStringLiteral("cmdFermer"));
        QTRY_VERIFY(!window(kOverview));
    }

    // Sorting by a level or by the date moves whole rows, names included;
    // pupils who never played the level come last in descending order.
    void sorting_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("level 4 descending") << 3 << Qt::DescendingOrder << QStringList{"Léa", "Zoé;B", "Hugo", "Zoé"};
        QTest::newRow("last run ascending") << 14 << Qt::AscendingOrder << QStringList{"Hugo", "Zoé", "Zoé;B", "Léa"};
    }

    void sorting()
    {
        QFETCH(int, column);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, names);
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        QTableWidget *table = classTable(openOverview());
        QVERIFY(table && table->isSortingEnabled());
        table->sortByColumn(column, order);
        QCOMPARE(rowNames(table), names);
        // The cells went with their names.
        const int lea = int(names.indexOf(QStringLiteral("Léa")));
        QCOMPARE(table->item(lea, 14)->text(), QStringLiteral("03/04/2007"));
        QCOMPARE(table->item(lea, 3)->text(), QStringLiteral("96 · 3"));
        // A double click opens the chart of the pupil now shown on that row.
        doubleClickRow(table, 0);
        QVERIFY(window(kProgress));
        QCOMPARE(window(kProgress)->windowTitle(),
                 names[0] == QLatin1String("Hugo") ? QStringLiteral("Progrès d'Hugo") : QStringLiteral("Progrès de ") + names[0]);
    }

    // A double click on a pupil's row opens that pupil's chart; another
    // pupil's replaces it; closing the table takes the chart with it.
    void doubleClickOpensProgress()
    {
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        QWidget *overview = openOverview();
        QTableWidget *table = classTable(overview);
        QVERIFY(table);
        const auto doubleClick = [table](int row) { doubleClickRow(table, row); };
        doubleClick(2);
        QWidget *progress = window(kProgress);
        QVERIFY(progress);
        QCOMPARE(progress->windowTitle(), QStringLiteral("Progrès de Zoé"));
        QCOMPARE(seriesNames(chartSeries(progress)),
                 (QStringList{"Niveau 1 (1)", "Niveau 5 (1)", "Réussite : 90 (2)"}));
        doubleClick(0);
        QTRY_COMPARE(window(kProgress)->windowTitle(), QStringLiteral("Progrès de Léa"));
        // Closing the chart leaves the first page blocked by the table.
        click(window(kProgress), QStringLiteral("cmdFermer"));
        QTRY_VERIFY(!window(kProgress));
        QVERIFY(!firstPage()->isEnabled());
        doubleClick(3);
        QVERIFY(window(kProgress));
        click(overview, QStringLiteral("cmdFermer"));
        QTRY_VERIFY(!window(kProgress));
        QTRY_VERIFY(!window(kOverview));
        QVERIFY(firstPage()->isEnabled());
    }

    // One series per level played, with as many points as runs, in level
    // order, then the line of 90.
    void progressChart_data()
    {
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("series");
        QTest::newRow("four levels") << "Léa" << "Progrès de Léa"
                                     << QStringList{"Niveau 4 (3)", "Niveau 10 (1)", "Niveau 12 (1)",
                                                    "Niveau 14 (1)", "Réussite : 90 (2)"};
        QTest::newRow("no file") << "Hugo" << "Progrès d'Hugo" << QStringList();
    }

    void progressChart()
    {
        QFETCH(QString, pupil);
        QFETCH(QString, title);
        QFETCH(QStringList, series);
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        Shell::firstPage()->pupilLabel()->setText(pupil);
        enterPassword(kStartingPassword);
        trigger(firstPage(), QStringLiteral("mnuProgrèsElève"));
        QWidget *progress = window(kProgress);
        QVERIFY(progress);
        QCOMPARE(progress->windowTitle(), title);
        const QList<QLineSeries *> lines = chartSeries(progress);
        QCOMPARE(seriesNames(lines), series);
        if (series.isEmpty())
            return;
        // Léa's level 4 runs at their places among her six results.
        const QList<QPointF> points = lines.first()->points();
        QCOMPARE(points, (QList<QPointF>{{1, 60}, {3, 96}, {6, 84}}));
        QCOMPARE(lines.last()->points().first().y(), 90.0);
        QVERIFY(child<QChartView>(progress, QStringLiteral("chtProgrès"))->chart()->legend()->isVisible());
    }

    // Three results on one day on two levels, and one the next day: each
    // has its own place, in the order obtained; each day is named once, where
    // it begins.
    void chartPoints()
    {
        const auto entry = [](int level, int score, const QString &date) {
            return *parseResultLine(resultLine(level, score, date));
        };
        const QList<ResultEntry> entries{entry(4, 80, "13/12/2025"), entry(5, 80, "13/12/2025"),
                                         entry(4, 92, "13/12/2025"), entry(5, 60, "14/12/2025")};
        const ProgressChartData data = progressChartData(QStringLiteral("Élodie Martin"), QStringLiteral("CE2"), entries);
        QCOMPARE(data.title, QStringLiteral("Progrès d'Élodie Martin (CE2)"));
        QList<std::tuple<int, double, int>> points;
        for (const ProgressChartData::Point &p : data.points)
            points << std::tuple{p.level, p.x, p.score};
        QCOMPARE(points, (QList<std::tuple<int, double, int>>{{4, 1, 80}, {5, 2, 80}, {4, 3, 92}, {5, 4, 60}}));
        QCOMPARE(data.dates.size(), 2);
        QCOMPARE(data.dates[0].x, 1.0);
        QCOMPARE(data.dates[0].text, QStringLiteral("13/12/2025"));
        QCOMPARE(data.dates[1].x, 4.0);

        // Many days: about eight names along the axis, the first day always.
        QList<ResultEntry> many;
        for (int day = 1; day <= 28; ++day)
            many << entry(4, 50 + day, QStringLiteral("%1/02/2026").arg(day, 2, 10, QLatin1Char('0')));
        const ProgressChartData month = progressChartData(QStringLiteral("Hugo"), QString(), many);
        QCOMPARE(month.title, QStringLiteral("Progrès d'Hugo"));
        QCOMPARE(month.points.size(), 28);
        QVERIFY(month.dates.size() >= 7 && month.dates.size() <= 8);
        QCOMPARE(month.dates.first().text, QStringLiteral("01/02/2026"));
    }

    // On the chart, the levels of equal scores on one day stand apart; each
    // level has its own point shape and line style, which the legend shows.
    void chartKeepsLevelsApart()
    {
        WorkDir dir;
        dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CE2")}));
        dir.write(QStringLiteral("ELEVESCE2.txt"), crlf({QStringLiteral("Élodie Martin")}));
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CE2"), QStringLiteral("Élodie Martin")}));
        dir.write(QStringLiteral("Élodie Martin.txt"),
                  results({resultLine(3, 80, QStringLiteral("13/12/2025")), resultLine(4, 80, QStringLiteral("13/12/2025")),
                           resultLine(3, 92, QStringLiteral("13/12/2025")), resultLine(5, 80, QStringLiteral("13/12/2025"))}));
        openFirstStartPage();
        enterPassword(kStartingPassword);
        trigger(firstPage(), QStringLiteral("mnuProgrèsElève"));
        QWidget *progress = window(kProgress);
        QVERIFY(progress);
        QCOMPARE(progress->windowTitle(), QStringLiteral("Progrès d'Élodie Martin"));
        const QList<QLineSeries *> lines = chartSeries(progress);
        QCOMPARE(seriesNames(lines), (QStringList{"Niveau 3 (2)", "Niveau 4 (1)", "Niveau 5 (1)", "Réussite : 90 (2)"}));
        QSet<qreal> places;
        QSet<int> styles;
        QList<QImage> marks;
        for (QLineSeries *line : lines.mid(0, 3)) {
            for (const QPointF &p : line->points())
                places << p.x();
            styles << int(line->pen().style());
            QVERIFY(line->pointsVisible());
            QVERIFY(!line->lightMarker().isNull());
            marks << line->lightMarker();
        }
        QCOMPARE(places.size(), 4);
        QCOMPARE(styles.size(), 3);
        QVERIFY(marks[0] != marks[1] && marks[1] != marks[2] && marks[0] != marks[2]);
        // Without their colours the marks still differ: their shapes do.
        const auto shape = [](const QImage &image) { return image.convertToFormat(QImage::Format_Alpha8); };
        QVERIFY(shape(marks[0]) != shape(marks[1]) && shape(marks[1]) != shape(marks[2])
                && shape(marks[0]) != shape(marks[2]));
        auto *view = child<QChartView>(progress, QStringLiteral("chtProgrès"));
        QCOMPARE(view->chart()->legend()->markerShape(), QLegend::MarkerShapeFromSeries);
    }

    // Printed without a printer: a PDF in the documents folder that names
    // the pupil and the levels.
    void printProgress()
    {
        WorkDir dir;
        writeClass(dir);
        PrintJob::setPdfFileName(QStringLiteral("progres.pdf"));
        openFirstStartPage();
        enterPassword(kStartingPassword);
        trigger(firstPage(), QStringLiteral("mnuProgrèsElève"));
        QWidget *progress = window(kProgress);
        QVERIFY(progress);
        const QStringList notices = click(progress, QStringLiteral("cmdImprimer"));
        PrintJob::setPdfFileName(QString());
        QCOMPARE(notices.size(), 1);
        const QString pdf = QDir(Documents::folder()).filePath(QStringLiteral("progres.pdf"));
        QVERIFY(QFileInfo(pdf).isFile());
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Progrès de Léa (CM1)")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Niveau 14")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Réussite : 90")), qPrintable(text));
    }

    // The file lands in the documents folder under its dated name, the
    // notice names its whole path, and its bytes are the class's CSV.
    void exportClass()
    {
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        enterPassword(kStartingPassword);
        const QStringList notices = trigger(firstPage(), QStringLiteral("mnuExporterClasse"));
        QCOMPARE(notices.size(), 1);
        const QStringList files =
            QDir(Documents::folder()).entryList({QStringLiteral("Quillaro-CM1-*.csv")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("^Quillaro-CM1-\\d{8}-\\d{6}\\.csv$")).match(files[0]).hasMatch());
        const QString path = QDir(Documents::folder()).absoluteFilePath(files[0]);
        QVERIFY2(notices[0].endsWith(path), qPrintable(notices[0]));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
                 QByteArray("\xEF\xBB\xBF"
                            "Classe;\xC3\x89l\xC3\xA8ve;Niveau;Score;Date;Tables\r\n"
                            "CM1;L\xC3\xA9" "a;4;60;05/03/2007;2 3 7\r\n"
                            "CM1;L\xC3\xA9" "a;10;92;05/03/2007;2 3 7\r\n"
                            "CM1;L\xC3\xA9" "a;4;96;12/03/2007;2 3 7\r\n"
                            "CM1;L\xC3\xA9" "a;14;36;02/04/2007;2 3 7\r\n"
                            "CM1;L\xC3\xA9" "a;12;50;02/04/2007;2 3 7\r\n"
                            "CM1;L\xC3\xA9" "a;4;84;03/04/2007;2 3 7\r\n"
                            "CM1;Zo\xC3\xA9;1;100;05/03/2007;Toutes les tables\r\n"
                            "CM1;Zo\xC3\xA9;5;48;09/03/2007;2 3 7\r\n"
                            "CM1;\"Zo\xC3\xA9;B\";4;72;10/03/2007;2 3 7\r\n"));
    }

    // A screen reader says what each cell counts, for whom and which level.
    void spokenCells()
    {
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        QWidget *overview = openOverview();
        QVERIFY(overview);
        QTableWidget *table = classTable(overview);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(table);
        QVERIFY2(iface->text(QAccessible::Name).startsWith(QStringLiteral("Tableau de la classe CM1")),
                 qPrintable(iface->text(QAccessible::Name)));
        QAccessibleTableInterface *cells = iface->tableInterface();
        QVERIFY(cells);
        const auto spoken = [cells](int row, int column) {
            QAccessibleInterface *cell = cells->cellAt(row, column);
            return cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
        };
        QCOMPARE(spoken(0, 3), QStringLiteral("Léa, niveau 4 : meilleur score 96, 3 essais"));
        QCOMPARE(spoken(0, 9), QStringLiteral("Léa, niveau 10 : meilleur score 92, 1 essai"));
        QCOMPARE(spoken(1, 3), QStringLiteral("Hugo, niveau 4 : pas encore joué"));
        QCOMPARE(spoken(0, kLevelCount), QStringLiteral("Léa, dernier essai le 03/04/2007"));
        QCOMPARE(spoken(1, kLevelCount), QStringLiteral("Hugo : aucun essai"));
        auto *totals = child<QTableWidget>(overview, QStringLiteral("tblTotaux"));
        QVERIFY(totals);
        QAccessibleInterface *totalsIface = QAccessible::queryAccessibleInterface(totals);
        QVERIFY(!totalsIface->text(QAccessible::Name).isEmpty());
        QCOMPARE(totalsIface->tableInterface()->cellAt(0, 3)->text(QAccessible::Name),
                 QStringLiteral("Niveau 4 : 1 élève à 90 ou plus"));
    }

    // An export that cannot be written whole (a read-only disk, a protected
    // folder, a full disk, a file larger than allowed) is not announced:
    // the box names the file and says why, and no file, nor any part of
    // one, is left in the documents folder.
    void exportFailure_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only disk") << "read-only" << "le disque est en lecture seule.";
        // Root may create a file in a protected folder: only a limit stops it.
        QTest::newRow("protected folder")
            << "protected"
            << (::geteuid() == 0 ? "le fichier est plus grand que ce que le disque accepte."
                                 : "vous n'avez pas le droit d'écrire dans ce dossier.");
        QTest::newRow("full disk") << "full" << "le disque est plein.";
        QTest::newRow("size limit") << "limit" << "le fichier est plus grand que ce que le disque accepte.";
    }
    void exportFailure()
    {
        QFETCH(QString, condition);
        QFETCH(QString, reason);
        WorkDir records;
        writeClass(records);
        ResultStore::setDataFolder(records.path());
        WorkDir documents; // the working directory, where the file goes
        const QByteArray folder = QFile::encodeName(documents.path());
        const bool mount = condition == QLatin1String("read-only") || condition == QLatin1String("full");
        if (mount
            && ::mount("tmpfs", folder.constData(), "tmpfs", condition == QLatin1String("read-only") ? MS_RDONLY : 0,
                       "size=16k")
                   != 0) {
            ResultStore::setDataFolder(QString());
            QSKIP("needs root and a system that lets it mount a tmpfs");
        }
        QStringList before;
        if (condition == QLatin1String("full")) {
            // Fill the disk to its last byte.
            QFile filler(documents.file(QStringLiteral("plein")));
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(512, 'x');
            while (filler.write(block) == block.size()) {
            }
            filler.close();
            before << QStringLiteral("plein");
        }
        std::optional<FileSizeLimit> limit;
        if (condition == QLatin1String("protected")) {
            ::chmod(folder.constData(), 0555);
            limit.emplace(0);
        }
        if (condition == QLatin1String("limit"))
            limit.emplace(200);

        openFirstStartPage();
        enterPassword(kStartingPassword);
        const QStringList boxes = trigger(firstPage(), QStringLiteral("mnuExporterClasse"));
        limit.reset();
        ::chmod(folder.constData(), 0700);
        ResultStore::setDataFolder(QString());
        const QStringList left = QDir(documents.path()).entryList(QDir::Files | QDir::Hidden);
        if (mount)
            ::umount2(folder.constData(), MNT_DETACH);

        QCOMPARE(boxes.size(), 1);
        const QRegularExpression expected(
            QStringLiteral("^La classe n'a pas été exportée dans le fichier « %1/Quillaro-CM1-\\d{8}-\\d{6}\\.csv » : ")
                .arg(QRegularExpression::escape(QDir::toNativeSeparators(documents.path())))
            + QRegularExpression::escape(reason + QStringLiteral(" Aucun fichier n'a été laissé.")) + QLatin1Char('$'));
        QVERIFY2(expected.match(boxes[0]).hasMatch(), qPrintable(boxes[0]));
        QCOMPARE(left, before);
    }

private:
    QTemporaryDir m_settings;
};

int main(int argc, char **argv)
{
    // "ecole", the primary screen, and a laptop at 200 % (960 x 540).
    const OffscreenScreens screens{offscreenScreen("ecole", 0, 0, 1024, 768),
                                   offscreenScreen("portable", 1024, 0, 1920, 1080, 2)};
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true); // as QTEST_MAIN does
    TestClassOverview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_classoverview.moc"
