#pragma once
// Driving a level page as a pupil does, for the level tests: open it from
// the first start page, click squares and buttons, type into cells.

#include "TestSupport.h"

#include "app/Startup.h"
#include "core/Features.h"
#include "exercise/SquareLabel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace leveltest {

// Writes "DEFAUT.txt" for that class and pupil, starts the program on the
// first start page and clicks the level's button; returns the level page.
inline QWidget *openLevel(testing::WorkDir &dir, int level, const QString &pageName,
                          const QByteArray &pupil = "Paul", const QByteArray &className = "CM1")
{
    dir.write(QStringLiteral("DEFAUT.txt"), className + "\r\n" + pupil + "\r\n");
    quillaro::openFirstStartPage();
    QWidget *first = testing::window(QStringLiteral("frmDébut"));
    if (!first)
        return nullptr;
    auto *button = testing::child<QPushButton>(first, QStringLiteral("cmd%1").arg(level));
    if (!button || !button->isEnabled())
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    return testing::window(pageName);
}

// The page of any level (1 to 14) for Paul of CM1, the default pupil,
// opened as its start page's button does, without going through the
// button (levels 8 to 14 stand on the second start page).
inline QWidget *openLevelForPaul(testing::WorkDir &dir, int level)
{
    dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nPaul\r\n");
    quillaro::openFirstStartPage();
    quillaro::showLevelPage(level);
    return testing::window(QString::fromUtf8(quillaro::levelPageName(level)));
}

inline QWidget *widget(QWidget *page, const QString &name)
{
    return testing::child<QWidget>(page, name);
}
inline QLabel *label(QWidget *page, const QString &name)
{
    return testing::child<QLabel>(page, name);
}
inline QString text(QWidget *page, const QString &name)
{
    QLabel *l = label(page, name);
    return l ? l->text() : QStringLiteral("<no %1>").arg(name);
}
inline bool shown(QWidget *page, const QString &name)
{
    QWidget *w = widget(page, name);
    return w && !w->isHidden();
}
inline bool enabled(QWidget *page, const QString &name)
{
    QWidget *w = widget(page, name);
    return w && w->isEnabled();
}

inline void click(QWidget *page, const QString &name)
{
    if (QWidget *w = widget(page, name))
        QTest::mouseClick(w, Qt::LeftButton);
}

// Empties the cell and types the text into it.
inline void type(QWidget *page, const QString &cell, const QString &text)
{
    auto *edit = testing::child<QLineEdit>(page, cell);
    if (!edit)
        return;
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Square `i` of the page's array `name`: "Carré(41)".
inline QString member(const QString &name, int i)
{
    return name + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

inline QTimer *timer(QWidget *page, const QString &name)
{
    return testing::child<QTimer>(page, name);
}

// One tick of a timer without waiting for it.
inline void tick(QWidget *page, const QString &name)
{
    if (QTimer *t = timer(page, name))
        QMetaObject::invokeMethod(t, "timeout");
}

// The colour a square is painted.
inline QColor squareColor(QWidget *page, const QString &name)
{
    auto *square = qobject_cast<quillaro::SquareLabel *>(widget(page, name));
    return square ? square->color() : QColor();
}

// Makes the squares of these tables green (Carré(40) is the table of 1) and
// starts the run with cmdCommencer.
inline void startRun(QWidget *page, std::initializer_list<int> tables)
{
    for (int t : tables)
        click(page, member(QStringLiteral("Carré"), 39 + t));
    click(page, QStringLiteral("cmdCommencer"));
}

// openLevel, then startRun on the tables; nullptr when the page did not open.
inline QWidget *openRun(testing::WorkDir &dir, int level, const QString &pageName,
                        std::initializer_list<int> tables)
{
    QWidget *page = openLevel(dir, level, pageName);
    if (page)
        startRun(page, tables);
    return page;
}

// The product shown, from the labels of its two factors.
inline int shownProduct(QWidget *page, const QString &first = QStringLiteral("lblNb1"),
                        const QString &second = QStringLiteral("lblNb2"))
{
    return text(page, first).toInt() * text(page, second).toInt();
}

// Types the answer into the result cell Text3 and clicks cmdValider.
inline void answer(QWidget *page, const QString &typed)
{
    type(page, QStringLiteral("Text3"), typed);
    click(page, QStringLiteral("cmdValider"));
}

inline void answerRight(QWidget *page, const QString &first = QStringLiteral("lblNb1"),
                        const QString &second = QStringLiteral("lblNb2"))
{
    answer(page, QString::number(shownProduct(page, first, second)));
}

// Answers the products `from` to `to` of the run of five right, going on
// with cmdSuivant after each one but the fifth.
inline void answerRightFromTo(QWidget *page, int from, int to, const QString &first = QStringLiteral("lblNb1"),
                              const QString &second = QStringLiteral("lblNb2"))
{
    for (int n = from; n <= to; ++n) {
        answerRight(page, first, second);
        if (n < 5)
            click(page, QStringLiteral("cmdSuivant"));
    }
}

// The sound switch of the first start page.
inline void setSound(bool on)
{
    QWidget *first = testing::window(QStringLiteral("frmDébut"));
    if (!first)
        return;
    for (QAction *a : first->findChildren<QAction *>(QStringLiteral("mnuSons"))) {
        if (a->isChecked() != on)
            a->trigger();
    }
}

} // namespace leveltest

namespace leveltest {
// The Rnd value that makes Int(Rnd * k) + 1 draw `value`.
inline double rnd(int k, int value)
{
    return (value - 1 + 0.5) / k;
}

// Answers the two messages a modal box can show while `action` runs.
inline QStringList boxesDuring(const std::function<void()> &action)
{
    return testing::withMessageBoxes(action);
}
} // namespace leveltest
