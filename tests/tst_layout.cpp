// The layout of every window, in the states a pupil and a teacher reach
// first: every text shows whole in its box (font metrics against the box),
// every control stands inside its window with a margin, no frame covers a
// control it does not surround, and no label's text runs into another
// control. The same holds for windows scaled to fit their screen and for the
// pages in full screen: the program runs the checks on its usual
// 1024 x 768 screen, and again on a 1920 x 1080 screen at a scale factor of
// 1, 1.5 and 2 (QUILLARO_LAYOUT_FACTOR, see tests/CMakeLists.txt).

#include "LevelDriving.h"
#include "TeacherFixtures.h"

#include "core/Features.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/Ui.h"
#include "app/SmallWindows.h"
#include "app/StartPages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QStyle>
#include <QTextDocument>

#include <optional>

using namespace quillaro;

namespace {
// Pixels a control keeps from the edges of its window.
constexpr int kEdgeMargin = 4;

bool isFrame(const QWidget *w)
{
    return w->objectName().startsWith(QStringLiteral("Shape"));
}

// The controls a pupil sees: labels, buttons, text fields, progress bars
// and frames, shown, not inside a menu bar.
QList<QWidget *> shownControls(QWidget *window)
{
    QList<QWidget *> controls;
    const auto all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisible() || w->isWindow())
            continue;
        bool inMenu = false;
        for (QWidget *p = w; p && p != window; p = p->parentWidget())
            inMenu = inMenu || qobject_cast<QMenuBar *>(p);
        if (inMenu)
            continue;
        if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QProgressBar *>(w)
            || isFrame(w) || (qobject_cast<QLineEdit *>(w) && !w->parentWidget()->inherits("QComboBox")))
            controls << w;
    }
    return controls;
}

QRect inWindow(QWidget *window, QWidget *w)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

QString describe(QWidget *window, QWidget *w)
{
    return window->objectName() + QLatin1Char('.') + w->objectName();
}

// Where the text of a label stands, in window coordinates; empty when the
// label shows no plain text.
QRect labelTextRect(QWidget *window, QLabel *label, QString *problem)
{
    const QString text = label->text();
    if (text.isEmpty() || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return {};
    const int m = label->margin();
    const QRect box = label->contentsRect().adjusted(m, m, -m, -m);
    const QFontMetrics fm(label->font());
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect needed =
        fm.boundingRect(QRect(0, 0, label->wordWrap() ? box.width() : 100000, 100000), flags, text);
    // A line box may lose a pixel of its leading at the top or bottom
    // without cutting a letter.
    if (needed.width() > box.width() + 1 || needed.height() > box.height() + 2)
        *problem = QStringLiteral("%1 «%2» needs %3 x %4 px, has %5 x %6")
                       .arg(describe(window, label), text)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(box.width())
                       .arg(box.height());
    const QRect placed = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                             needed.size().boundedTo(box.size()), box);
    return placed.translated(label->mapTo(window, QPoint(0, 0)));
}

QStringList layoutProblems(QWidget *window, bool edgeMargins = true)
{
    QStringList problems;
    if (!window)
        return {QStringLiteral("<no window>")};
    const QList<QWidget *> controls = shownControls(window);
    const QRect area = window->rect().adjusted(kEdgeMargin, kEdgeMargin, -kEdgeMargin, -kEdgeMargin);
    for (QWidget *w : controls) {
        const QRect r = inWindow(window, w);
        // What shows of a label is its text; of another control, all of it.
        QString ignored;
        auto *asLabel = qobject_cast<QLabel *>(w);
        const QRect textRect = asLabel ? labelTextRect(window, asLabel, &ignored) : QRect();
        const QRect seen = asLabel && !asLabel->frameWidth() && !asLabel->autoFillBackground() ? textRect : r;
        if (edgeMargins && !seen.isEmpty() && !area.contains(seen))
            problems << QStringLiteral("%1 at (%2, %3) %4 x %5 is not %6 px inside the window (%7 x %8)")
                            .arg(describe(window, w))
                            .arg(seen.x())
                            .arg(seen.y())
                            .arg(seen.width())
                            .arg(seen.height())
                            .arg(kEdgeMargin)
                            .arg(window->width())
                            .arg(window->height());
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            const QString text = button->text().remove(QLatin1Char('&'));
            const QFontMetrics fm(button->font());
            if (fm.horizontalAdvance(text) > button->width() - 6 || fm.height() > button->height() - 4)
                problems << QStringLiteral("%1 «%2» does not fit its %3 x %4 px")
                                .arg(describe(window, w), text)
                                .arg(button->width())
                                .arg(button->height());
        }
        if (isFrame(w)) {
            // A frame surrounds the controls inside it and touches no other.
            const QRect inside = r.adjusted(3, 3, -3, -3);
            for (QWidget *other : controls) {
                const QRect o = inWindow(window, other);
                if (other == w || isFrame(other) || !r.intersects(o) || inside.contains(o)
                    || o.contains(r))
                    continue;
                problems << QStringLiteral("%1 covers %2").arg(describe(window, w), other->objectName());
            }
        }
        if (auto *label = qobject_cast<QLabel *>(w)) {
            QString problem;
            const QRect text = labelTextRect(window, label, &problem);
            if (!problem.isEmpty())
                problems << problem;
            if (text.isEmpty())
                continue;
            // Its text keeps clear of the controls beside it on its line.
            for (QWidget *other : controls) {
                const QRect o = inWindow(window, other);
                if (other == w || isFrame(other) || o.contains(inWindow(window, w))
                    || inWindow(window, w).contains(o))
                    continue;
                const int shared = std::min(text.bottom(), o.bottom()) - std::max(text.top(), o.top());
                if (shared > text.height() / 2 && text.adjusted(-1, 0, 1, 0).intersects(o))
                    problems << QStringLiteral("the text of %1 touches %2")
                                    .arg(describe(window, w), other->objectName());
            }
        }
    }
    return problems;
}

void clickIfUsable(QWidget *page, const QString &name)
{
    auto *button = testing::child<QAbstractButton>(page, name);
    if (button && button->isVisible() && button->isEnabled())
        testing::withMessageBoxes([&] { QTest::mouseClick(button, Qt::LeftButton); });
}

// A wrong answer: every open cell gets "0".
void answerWrong(QWidget *page)
{
    for (QLineEdit *edit : page->findChildren<QLineEdit *>())
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
            edit->setText(QStringLiteral("0"));
    clickIfUsable(page, QStringLiteral("cmdValider"));
}
} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testing::isolateSettings(m_settings); }
    void cleanup()
    {
        Shell::setFullScreen(false);
        testing::resetPages();
    }

    // A level page at load, at the start, after a wrong answer, with the
    // help, after a second wrong answer, corrected, and at the next product;
    // as the page fits its screen, and in full screen.
    void levelPages_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("fullScreen");
        for (bool fullScreen : {false, true})
            for (int level = 1; level <= 14; ++level)
                QTest::newRow(qPrintable(QStringLiteral("level %1%2").arg(level).arg(fullScreen ? " full screen" : "")))
                    << level << fullScreen;
    }

    void levelPages()
    {
        QFETCH(int, level);
        QFETCH(bool, fullScreen);
        testing::WorkDir dir;
        Shell::setFullScreen(fullScreen);
        QWidget *page = leveltest::openLevelForPaul(dir, level);
        QVERIFY(page);
        QCOMPARE(bool(page->windowState() & Qt::WindowFullScreen), fullScreen);
        QStringList problems;
        auto check = [&](const QString &state) {
            // What the run moved is shown at the page's scale.
            ui::applyScaleNow(page);
            for (const QString &p : layoutProblems(page))
                if (!problems.contains(p))
                    problems << state + QStringLiteral(": ") + p;
        };
        check(QStringLiteral("load"));
        for (const QString &square : {QStringLiteral("CarréD(1)"), QStringLiteral("Carré(41)")}) {
            if (QWidget *w = testing::child(page, square); w && w->isVisible()) {
                QTest::mouseClick(w, Qt::LeftButton);
                break;
            }
        }
        clickIfUsable(page, QStringLiteral("cmdCommencer"));
        check(QStringLiteral("start"));
        answerWrong(page);
        check(QStringLiteral("wrong"));
        clickIfUsable(page, QStringLiteral("cmdAide"));
        check(QStringLiteral("help"));
        answerWrong(page);
        check(QStringLiteral("wrong after help"));
        clickIfUsable(page, QStringLiteral("cmdCorrection"));
        check(QStringLiteral("corrected"));
        clickIfUsable(page, QStringLiteral("cmdSuivant"));
        check(QStringLiteral("next product"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Levels 10 and 11: the instruction stands centred above the buttons.
    void instructionAboveTheButtons_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("level 10") << 10;
        QTest::newRow("level 11") << 11;
    }

    void instructionAboveTheButtons()
    {
        QFETCH(int, level);
        testing::WorkDir dir;
        QWidget *page = leveltest::openLevelForPaul(dir, level);
        QVERIFY(page);
        QTest::mouseClick(testing::child(page, QStringLiteral("CarréD(1)")), Qt::LeftButton);
        clickIfUsable(page, QStringLiteral("cmdCommencer"));
        QWidget *instruction = testing::child(page, QStringLiteral("lblExplications"));
        QVERIFY(instruction && instruction->isVisible());
        QRect buttons;
        for (const char *name : {"cmdValider", "cmdAide", "cmdSuivant", "cmdFermer", "Shape1", "Shape2"})
            buttons |= testing::child(page, QString::fromUtf8(name))->geometry();
        const QRect r = instruction->geometry();
        QVERIFY2(r.bottom() < buttons.top(), qPrintable(QStringLiteral("%1 >= %2").arg(r.bottom()).arg(buttons.top())));
        QVERIFY2(qAbs(r.center().x() - buttons.center().x()) <= 8,
                 qPrintable(QStringLiteral("%1 vs %2").arg(r.center().x()).arg(buttons.center().x())));
    }

    // The start pages and the drill in full screen.
    void fullScreenStartPagesAndDrill()
    {
        testing::WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nPaul\r\n");
        Shell::setFullScreen(true);
        openFirstStartPage();
        QStringList problems;
        problems << layoutProblems(testing::window(QStringLiteral("frmDébut")));
        Shell::bringToFront(Shell::secondPage());
        problems << layoutProblems(testing::window(QStringLiteral("frmSuite")));
        showTableDrill(7);
        QWidget *drill = testing::window(QStringLiteral("frmTable"));
        QVERIFY(drill && (drill->windowState() & Qt::WindowFullScreen));
        leveltest::click(drill, QStringLiteral("cmdEffacer"));
        ui::applyScaleNow(drill);
        problems << layoutProblems(drill);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The start pages, the dialogs, the viewers and the small windows.
    void otherWindows()
    {
        testing::WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nPaul\r\n");
        dir.write(QStringLiteral("CLASSES.txt"), "CM1\r\n");
        dir.write(QStringLiteral("ELEVESCM1.txt"), "Paul\r\n");
        // Work to do at level 4 and done today at level 12: both marks show.
        Clock::setToday(QDate(2026, 3, 10));
        dir.write(QStringLiteral("TRAVAILCM1.txt"), "4;6 7;2;90;05/03/2026;\r\n12;2;1;80;05/03/2026;Paul\r\n");
        dir.write(QStringLiteral("Paul.txt"),
                  ResultStore::formatResultLine(ResultRecord{12, 90, QDate(2026, 3, 10), testing::tableSelection({2})})
                          .toLatin1()
                      + "\r\n\r\n");
        openFirstStartPage();
        QStringList problems;
        auto check = [&](const QString &name, bool edgeMargins = true) {
            problems << layoutProblems(testing::window(name), edgeMargins);
        };
        QVERIFY(testing::child(testing::window(QStringLiteral("frmDébut")), QStringLiteral("lblTravail4")));
        check(QStringLiteral("frmDébut"));
        Shell::bringToFront(Shell::secondPage());
        QVERIFY(testing::child(testing::window(QStringLiteral("frmSuite")), QStringLiteral("lblTravail12")));
        check(QStringLiteral("frmSuite"));
        showAboutBox();
        check(QStringLiteral("frmApropos"));
        showPasswordDialog();
        check(QStringLiteral("frmMotDePasse"));
        showClassDialog();
        check(QStringLiteral("frmEntréeChoixClasse"));
        showPupilDialog();
        check(QStringLiteral("frmEntréeChoixElève"));
        showPupilResultsViewer();
        check(QStringLiteral("frmLecRésElCh"));
        showClassResultsViewer();
        check(QStringLiteral("frmLectRésultElèves"));
        showClassWork();
        check(QStringLiteral("frmTravail"));
        showPupilWork();
        check(QStringLiteral("frmMonTravail"));
        showReview();
        check(QStringLiteral("frmRevoir"));
        showTableDrill(7);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName().startsWith(QStringLiteral("frmTable")))
                problems << layoutProblems(w);
        showFin();
        check(QStringLiteral("frmFin"), false);
        showBravo();
        auto *bravo = qobject_cast<BravoWindow *>(testing::window(QStringLiteral("frmBravo")));
        QVERIFY(bravo);
        for (int tick = 1; tick <= 7; ++tick)
            bravo->tick();
        check(QStringLiteral("frmBravo"), false);
        Clock::setToday(std::nullopt);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

private:
    QTemporaryDir m_settings;
};

int main(int argc, char **argv)
{
    // With QUILLARO_LAYOUT_FACTOR set, the one screen is 1920 x 1080 pixels
    // at that scale factor (1920 x 1080 logical pixels at 1, 960 x 540 at 2).
    const QByteArray factor = qgetenv("QUILLARO_LAYOUT_FACTOR");
    std::optional<testing::OffscreenScreens> screens;
    if (!factor.isEmpty())
        screens.emplace(std::initializer_list<QByteArray>{
            testing::offscreenScreen("ecran", 0, 0, 1920, 1080, factor.toDouble())});
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true); // as QTEST_MAIN does
    TestLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_layout.moc"
