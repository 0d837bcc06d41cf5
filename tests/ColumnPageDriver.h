#pragma once
// Drives a column-level page as a pupil does: clicks by control name,
// typing into the cells, reading what is shown. Header-only, for the
// level tests.

#include "TestSupport.h"

#include "app/Features.h"
#include "app/Platform.h"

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

// Opens the page of that level with these draws and starts a run on the tables.
inline QWidget *start(int level, const QString &pageName, const QList<double> &draws,
                      std::initializer_list<int> tables)
{
    quillaro::Rng::setPageScript(draws);
    quillaro::showLevelPage(level);
    QWidget *page = testing::window(pageName);
    if (!page)
        return nullptr;
    for (int t : tables)
        click(page, QStringLiteral("CarréD(%1)").arg(t - 1));
    click(page, QStringLiteral("cmdCommencer"));
    return page;
}

} // namespace testing::columns
