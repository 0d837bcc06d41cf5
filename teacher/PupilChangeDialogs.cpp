// "frmRenommer" (the chosen pupil renamed) and "frmChangerClasse" (the
// chosen pupil moved to another class): one small dialog, a question and
// its answer, configured for each.

#include "core/Features.h"
#include "core/FixedDialog.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/TeacherLock.h"
#include "core/Ui.h"
#include "app/StartPages.h"
#include "records/NameChoice.h"
#include "records/PupilChanges.h"
#include "records/ResultStore.h"
#include "teacher/ChosenNames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <functional>

namespace quillaro {

namespace {

// What differs between the two dialogs.
struct ChangeDialogSetup
{
    // Object name of the dialog, also the key under which the shell shows it.
    QString name;
    QString title;
    QString prompt;
    QString okToolTip;
    // Makes the answer's control, a child of the dialog.
    std::function<QWidget *(QWidget *dialog)> makeAnswer;
    // Applies the answer; false (the dialog stays open) after a message.
    std::function<bool(QWidget *dialog)> apply;
};

class PupilChangeDialog : public FixedDialog
{
public:
    // Everything both dialogs share: layout, buttons, tab order and the rule that OK closes only
    // when apply succeeds.
    explicit PupilChangeDialog(const ChangeDialogSetup &setup) : m_apply(setup.apply)
    {
        setObjectName(setup.name);
        setWindowTitle(setup.title);
        ui::setBackground(this, QColor(0xC0, 0xFF, 0xC0));
        setFont(ui::font(QStringLiteral("Times New Roman"), 12));
        setFixedSizeCentred(6720, 2880);

        ui::label(this, QStringLiteral("lblQuestion"), setup.prompt, 240, 120, 6240, 720, font(),
                  {Qt::black, QColor(), false, Qt::AlignLeft | Qt::AlignBottom, true});
        // The setup creates the control and names it; apply later finds it again by that object
        // name (txtNom or cboClasse), so the two must agree.
        QWidget *answer = setup.makeAnswer(this);
        answer->setGeometry(ui::rect(240, 960, 6240, 435));
        // The prompt also serves as the control's accessible name, since no label is tied to it.
        answer->setAccessibleName(setup.prompt);
        QPushButton *ok =
            ui::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), 2400, 1920, 1935, 495, font(), setup.okToolTip);
        QPushButton *cancel = ui::button(this, QStringLiteral("cmdAnnuler"), QStringLiteral("&Annuler"), 4545, 1920,
                                         1935, 495, font(), QStringLiteral("Cliquez ici pour ne rien changer."));
        ok->setDefault(true);
        setEscapeButton(cancel);
        setTabOrder(answer, ok);
        setTabOrder(ok, cancel);
        // When apply returns false, it has already shown its message, and the dialog stays open so
        // the answer can be corrected.
        connect(ok, &QPushButton::clicked, this, [this] {
            if (m_apply(this))
                leave();
        });
        connect(cancel, &QPushButton::clicked, this, &PupilChangeDialog::leave);

        // Load
        Shell::blockFirstPageWhile(this);
        answer->setFocus();
    }

private:
    void leave()
    {
        Shell::setFirstPageEnabled(true);
        close();
    }

    std::function<bool(QWidget *)> m_apply;
};

// An exercise open on this computer writes under the name it was opened
// with: renaming then would split the pupil's records in two.
bool exerciseOpen()
{
    // Looks for the page of each level, 1 to 14, then the table exercise; any one found counts as
    // open.
    for (int level = 1; level <= 14; ++level)
        if (Shell::findWindow(QString::fromUtf8(levelPageName(level))))
            return true;
    return Shell::findWindow(QStringLiteral("frmTable")) != nullptr;
}

// After a change: its failure said (the dialog stays open), or the new
// name or class shown on both start pages.
bool shownOnBothPages(QWidget *dialog, const PupilChanges::Outcome &outcome, const QString &failure,
                      QLabel *(StartPage::*label)() const, const QString &text)
{
    // The message joins the dialog's own failure wording to the reason given by PupilChanges.
    if (!outcome.ok) {
        Msg::error(dialog, failure + outcome.problem);
        return false;
    }
    // The second start page may not be open; only the pages that exist get the new text.
    for (StartPage *page : {Shell::firstPage(), Shell::secondPageIfOpen()})
        if (page)
            (page->*label)()->setText(text);
    return true;
}

// Checks run in this order: an unchanged name closes the dialog with nothing done, an empty name
// or an open exercise keeps it open with a message, and only then are the records renamed.
bool applyRename(QWidget *dialog, const QString &oldName)
{
    const QString newName = dialog->findChild<QLineEdit *>(QStringLiteral("txtNom"))->text();
    if (newName == oldName)
        return true;
    if (newName.isEmpty()) {
        Msg::error(dialog, QStringLiteral("Tapez le nouveau nom de l'élève."));
        return false;
    }
    if (exerciseOpen()) {
        Msg::error(dialog, QStringLiteral("Fermez d'abord les exercices ouverts sur ce poste : ils enregistrent les "
                                          "résultats sous le nom de %1.")
                               .arg(oldName));
        return false;
    }
    return shownOnBothPages(dialog, PupilChanges::rename(oldName, newName),
                            QStringLiteral("L'élève n'a pas été renommé : "), &StartPage::pupilLabel, newName);
}

// The class list offered excludes the pupil's current class and is never empty, so toClass is
// always another existing class.
bool applyMove(QWidget *dialog, const QString &pupil, const QString &fromClass)
{
    const QString toClass = dialog->findChild<QComboBox *>(QStringLiteral("cboClasse"))->currentText();
    // The pupil stays the one shown, in the class it has joined.
    return shownOnBothPages(dialog, PupilChanges::move(pupil, fromClass, toClass),
                            QStringLiteral("L'élève n'a pas changé de classe : "), &StartPage::classLabel, toClass);
}

} // namespace

// The pupil's name is captured by value in both lambdas, because the dialog uses them after this
// function has returned.
void showRenamePupilDialog()
{
    TeacherLock::lock();
    const QString className = Shell::className();
    const QString pupil = Shell::pupilName();
    if (!pupilChosen(Shell::firstPage(), className, pupil))
        return;
    Shell::showWindow(QStringLiteral("frmRenommer"), [&] {
        return new PupilChangeDialog(
            {QStringLiteral("frmRenommer"), QStringLiteral("Renommer l'élève ") + pupil,
             QStringLiteral("Nouveau nom de l'élève (prénom et nom de famille) :"),
             QStringLiteral("Cliquez ici pour donner ce nom à l'élève, partout où son nom est enregistré."),
             [pupil](QWidget *dialog) -> QWidget * {
                 auto *edit = new QLineEdit(pupil, dialog);
                 edit->setObjectName(QStringLiteral("txtNom"));
                 edit->selectAll();
                 return edit;
             },
             [pupil](QWidget *dialog) { return applyRename(dialog, pupil); }});
    });
}

void showMovePupilDialog()
{
    TeacherLock::lock();
    StartPage *page = Shell::firstPage();
    const QString className = Shell::className();
    const QString pupil = Shell::pupilName();
    if (!pupilChosen(page, className, pupil))
        return;
    // Only the other classes are offered; when the current one is the only class, the dialog is
    // not opened and the teacher is told to add a class first.
    QStringList others = ResultStore::loadClassNames();
    others.removeAll(className);
    if (others.isEmpty()) {
        Msg::error(page, QStringLiteral("Il n'y a pas d'autre classe : ajoutez d'abord la nouvelle classe (menu "
                                        "Elèves, « Entrée et choix de la classe »)."));
        return;
    }
    // Sorted with the same order as NameChoice uses elsewhere, so the classes appear in a familiar
    // order.
    std::sort(others.begin(), others.end(), &NameChoice::before);
    Shell::showWindow(QStringLiteral("frmChangerClasse"), [&] {
        return new PupilChangeDialog(
            {QStringLiteral("frmChangerClasse"), QStringLiteral("Changer l'élève de classe"),
             QStringLiteral("Faire passer %1 de la classe %2 à la classe :").arg(pupil, className),
             QStringLiteral("Cliquez ici pour faire passer l'élève dans la classe choisie."),
             [others](QWidget *dialog) -> QWidget * {
                 auto *classes = new QComboBox(dialog);
                 classes->setObjectName(QStringLiteral("cboClasse"));
                 classes->addItems(others);
                 return classes;
             },
             [pupil, className](QWidget *dialog) { return applyMove(dialog, pupil, className); }});
    });
}

} // namespace quillaro
