#pragma once
// Helpers of the tests of the teacher's dialogs, viewers, reports and
// deletions: record files as the store writes them, menu items, the list
// and text field of the choice dialogs, input boxes and printed PDFs.

#include "TestSupport.h"

#include "core/Shell.h"
#include "app/StartPages.h"
#include "core/TeacherLock.h"
#include "core/TeacherPassword.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace testing {

// Keeps the settings of this test program (the teacher password) in a
// directory of its own, so that the user's settings are never touched and
// test programs running side by side do not see each other's password.
inline void isolateSettings(const QTemporaryDir &dir)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

// The start of a teacher test program: settings of its own, no password set.
inline void isolateTeacherSettings(const QTemporaryDir &dir)
{
    isolateSettings(dir);
    quillaro::TeacherPassword::reset();
}

// Lines with CR LF ends, in Windows-1252 (Latin-1 for the letters used here).
inline QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// A result line as the level pages write it (any level, a score of two digits).
inline QString resultLine(int level, int score, const QString &date = QStringLiteral("05/03/2007"),
                          const QString &tables = QStringLiteral("2 3 7 "))
{
    return QStringLiteral("   ") + QString::number(level) + QString(level >= 10 ? 11 : 11, QLatin1Char(' '))
           + QString::number(score) + QString(14, QLatin1Char(' ')) + date + QString(10, QLatin1Char(' ')) + tables;
}

// A results file: each record line followed by an empty line.
inline QByteArray results(const QStringList &recordLines)
{
    QStringList lines;
    for (const QString &line : recordLines)
        lines << line << QString();
    return crlf(lines);
}

inline QWidget *firstPage()
{
    return window(QStringLiteral("frmDébut"));
}

inline QAction *item(QWidget *page, const QString &name)
{
    return page ? page->findChild<QAction *>(name) : nullptr;
}

// Those of these menu items of the page that are enabled, in this order.
inline QStringList enabledItems(QWidget *page, const QStringList &names)
{
    QStringList enabled;
    for (const QString &name : names)
        if (QAction *a = item(page, name); a && a->isEnabled())
            enabled << name;
    return enabled;
}

inline QString labelText(QWidget *page, const QString &name)
{
    QLabel *label = child<QLabel>(page, name);
    return label ? label->text() : QStringLiteral("<no label>");
}

// Clicks a button as a pupil would, answering any message box with OK,
// and returns the texts of the boxes.
inline QStringList click(QWidget *parent, const QString &buttonName,
                         QMessageBox::StandardButton answer = QMessageBox::Ok)
{
    QPushButton *button = child<QPushButton>(parent, buttonName);
    if (!button)
        return {QStringLiteral("<no button %1>").arg(buttonName)};
    return withMessageBoxes([&] { QTest::mouseClick(button, Qt::LeftButton); }, answer);
}

// Triggers a menu item of a page, answering any message box.
inline QStringList trigger(QWidget *page, const QString &itemName,
                           QMessageBox::StandardButton answer = QMessageBox::Ok)
{
    QAction *action = item(page, itemName);
    if (!action)
        return {QStringLiteral("<no item %1>").arg(itemName)};
    return withMessageBoxes([&] { action->trigger(); }, answer);
}

// The text field and the list of a choice dialog.
inline QLineEdit *comboText(QWidget *dialog)
{
    return child<QLineEdit>(dialog, QStringLiteral("Combo1Texte"));
}

inline QListWidget *comboList(QWidget *dialog)
{
    return child<QListWidget>(dialog, QStringLiteral("Combo1Liste"));
}

inline QStringList entries(QListWidget *list)
{
    QStringList texts;
    if (list)
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    return texts;
}

inline void clickEntry(QListWidget *list, const QString &text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// Types the text key by key (letters beyond ASCII as key events that carry
// the letter).
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The teacher's password a fresh program accepts.
inline const QString kStartingPassword = QStringLiteral("KT58MWDH");

// Unlocks the teacher items as the teacher would, from the first page.
inline QStringList enterPassword(const QString &password, const QString &button = QStringLiteral("cmdOK"))
{
    item(firstPage(), QStringLiteral("mnuMotDePasse"))->trigger();
    QWidget *dialog = window(QStringLiteral("frmMotDePasse"));
    if (!dialog)
        return {QStringLiteral("<no password dialog>")};
    typeInto(child<QLineEdit>(dialog, QStringLiteral("txtMotDePasse")), password);
    return click(dialog, button);
}

// Answers the input boxes shown while `action` runs with `answers`, in
// order (an absent answer cancels the box); message boxes get OK. Returns
// the prompts and message texts seen, in order.
inline QStringList withInputs(const std::function<void()> &action, QStringList answers)
{
    QStringList seen;
    whileModal(action, [&](QWidget *modal) {
        if (auto *input = qobject_cast<QInputDialog *>(modal)) {
            if (!input->isVisible())
                return;
            seen << input->windowTitle() + QStringLiteral(": ") + input->labelText();
            if (answers.isEmpty()) {
                input->reject();
            } else {
                input->setTextValue(answers.takeFirst());
                input->accept();
            }
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen << box->text();
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
        }
    });
    return seen;
}

// The text of a PDF, through pdftotext (poppler-utils), layout kept.
inline QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace testing
