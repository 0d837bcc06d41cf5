#pragma once
// Drives a column-level page as a pupil does: clicks by control name,
// typing into the cells (whole rows on the levels 10 to 14), reading what
// is shown; and the cells a sheet shows, for the tests of the logic
// without widgets. Header-only.

#include "TestSupport.h"

#include "core/Features.h"
#include "core/Platform.h"
#include "exercise/ColumnCalc.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace testing::columns {

// The draw value that makes Int(Rnd * k) + 1 give n.
inline double rnd(int n, int k) { return (n - 0.5) / k; }

inline void click(QWidget *page, const QString &name)
{
    QWidget *w = testing::child(page, name);
    QVERIFY2(w, qPrintable(name));
    QTest::mouseClick(w, Qt::LeftButton);
}

// Empties the cell and types the text, key by key.
inline void type(QWidget *page, const QString &cell, const QString &text)
{
    auto *edit = testing::child<QLineEdit>(page, cell);
    QVERIFY2(edit, qPrintable(cell));
    edit->clear();
    QTest::keyClicks(edit, text);
}

inline bool visible(QWidget *page, const QString &name)
{
    QWidget *w = testing::child(page, name);
    return w && w->isVisible();
}

inline QString text(QWidget *page, const QString &name)
{
    if (auto *l = testing::child<QLabel>(page, name))
        return l->text();
    if (auto *e = testing::child<QLineEdit>(page, name))
        return e->text();
    return QStringLiteral("<no %1>").arg(name);
}

inline bool enabled(QWidget *page, const QString &name)
{
    QWidget *w = testing::child(page, name);
    return w && w->isEnabled();
}

// Clicks cmdValider and returns the texts of the message boxes it showed.
inline QStringList validate(QWidget *page)
{
    return testing::withMessageBoxes([&] { click(page, QStringLiteral("cmdValider")); });
}

// The names of the cells the sheet shows, sorted.
inline QStringList cellsShown(const quillaro::ColumnSheet &sheet)
{
    QStringList names;
    for (int i = 0; i < sheet.count(); ++i)
        if (sheet.state(i).shown)
            names << sheet.layout().cells[std::size_t(i)].name;
    names.sort();
    return names;
}

// Opens the page of that level with these draws; nullptr when it did not open.
inline QWidget *openPage(int level, const QString &pageName, const QList<double> &draws)
{
    quillaro::Rng::setPageScript(draws);
    quillaro::showLevelPage(level);
    return testing::window(pageName);
}

// Makes the squares of these tables green (CarréD(0) is the table of 1) and
// starts the run with cmdCommencer.
inline void beginRun(QWidget *page, std::initializer_list<int> tables)
{
    for (int t : tables)
        click(page, QStringLiteral("CarréD(%1)").arg(t - 1));
    click(page, QStringLiteral("cmdCommencer"));
}

// Opens the page of that level with these draws and starts a run on the tables.
inline QWidget *start(int level, const QString &pageName, const QList<double> &draws,
                      std::initializer_list<int> tables)
{
    QWidget *page = openPage(level, pageName, draws);
    if (page)
        beginRun(page, tables);
    return page;
}

} // namespace testing::columns

namespace testing::multidigit {

// Typing whole rows of the column levels 10 to 14 on their pages.

// The cells of each row, from the units place leftwards.
inline const QStringList partial1{"Text1", "Text2", "Text9", "Text12", "Text22"};
inline const QStringList partial2{"Text3", "Text4", "Text8", "Text10", "Text13", "Text23"};
inline const QStringList partial3{"Text16", "Text17", "Text18", "Text19", "Text20", "Text21", "Text24"};
inline const QStringList result{"Text5", "Text6", "Text7", "Text11", "Text14", "Text15", "Text25"};

// Types the digits of a number into a row, one per cell from the units
// place; the cells left of its highest digit are emptied.
inline void typeRow(QWidget *page, const QStringList &row, long long value)
{
    for (int k = 0; k < row.size(); ++k) {
        auto *edit = testing::child<QLineEdit>(page, row[k]);
        if (!edit)
            return; // the level has no cell that far left
        if (value > 0 || k == 0)
            columns::type(page, row[k], QString::number(value % 10));
        else
            edit->clear();
        value /= 10;
    }
}

// Types the partial products into their rows, the first one first, then
// the sum into the result row.
inline void typeRows(QWidget *page, std::initializer_list<long long> partials, long long sum)
{
    const QStringList *rows[] = {&partial1, &partial2, &partial3};
    int i = 0;
    for (long long value : partials)
        typeRow(page, *rows[i++], value);
    typeRow(page, result, sum);
}

// The frozen digits of a row, from the units place ("-" for a hidden label).
inline QStringList frozenRow(QWidget *page, const QStringList &row, int places)
{
    QStringList digits;
    for (int k = 0; k < places; ++k) {
        const QString label = QStringLiteral("lbl") + row[k].mid(4);
        digits << (columns::visible(page, label) ? columns::text(page, label) : QStringLiteral("-"));
    }
    return digits;
}

} // namespace testing::multidigit
