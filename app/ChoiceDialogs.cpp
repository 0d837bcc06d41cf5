// The class dialog "frmEntréeChoixClasse" and the pupil dialog
// "frmEntréeChoixElève": one dialog, configured by the texts and the files
// of each.

#include "core/Features.h"
#include "core/FixedDialog.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "app/StartPages.h"
#include "core/Ui.h"
#include "records/NameChoice.h"
#include "records/ResultStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace quillaro {

namespace {
// The pupil name last confirmed in a pupil dialog during this run. Only confirmPupil writes it and
// confirmedPupil() reads it, so it stays empty until a pupil has been confirmed.
QString g_confirmedPupil;

// Object names under which Shell shows the two dialogs. The class dialog also uses the pupil one
// to close a pupil dialog still open for the previous class.
const QString kClassDialog = QStringLiteral("frmEntréeChoixClasse");
const QString kPupilDialog = QStringLiteral("frmEntréeChoixElève");
// Set on the combo and on both of its parts, so hovering anywhere over it gives the same hint.
const QString kComboToolTip = QStringLiteral("Tape ton nom à côté de Nouveau ou clique dans la liste.");

// Chooses which text set a ChoiceDialog uses and which save path onOk takes.
enum class Chooses { Class, Pupil };

// Everything that differs between the two dialogs.
struct ChoiceTexts
{
    // All of these texts are UTF-8 literals held as raw pointers; text() turns each one into a
    // QString where it is used.
    const char *windowName;
    const char *newButtonName;
    const char *newButtonText;
    const char *label1;
    const char *label3;
    const char *duplicate;
    const char *notTyped;
    const char *notClicked;
    const char *notAdded;
    // Handed to NameChoice, which fills the problem out-parameter with its message when it refuses
    // a name. For classes, classNameProblem is also called directly, and an empty result there
    // means the name is acceptable.
    NameChoice::NameCheck check;
};

const ChoiceTexts kClassTexts = {
    "frmEntréeChoixClasse",
    "cmdNouvelle",
    "&Nouvelle classe",
    "Si le nom de la classe n'est pas dans la liste, cliquez sur le bouton Nouvelle classe;  tapez le nom de "
    "la classe dans la case vide ; cliquez ensuite sur Ajouter.",
    "Cliquez ici sur  le nom de la classe ; au besoin, faites défiler la liste en utilisant les flèches.",
    "Le nom de ta classe est déjà dans la liste !",
    "Tu n'as pas tapé le nom de ta classe dans la case Nouvelle classe !",
    "Tu n'as pas cliqué sur le nom de ta classe !",
    "Tu n'as pas cliqué sur Ajouter ; le nom de ta classe n'est pas dans la liste !",
    &classNameProblem,
};

const ChoiceTexts kPupilTexts = {
    "frmEntréeChoixElève",
    "cmdNouveau",
    "&Nouveau",
    "Si le nom de l'élève n'est pas dans la liste, cliquez sur Nouveau, puis tapez son prénom et son nom de "
    "famille dans la case Nouveau. Cliquez ensuite sur Ajouter.",
    "Cliquez ici sur le nom de l'élève. Au besoin, faites défiler la liste en utilisant les flèches.",
    "Ton nom est déjà dans la liste !",
    "Tu n'as pas tapé ton nom dans la case Nouveau !",
    "Tu n'as pas cliqué sur ton nom !",
    "Tu n'as pas cliqué sur Ajouter ; ton nom n'est pas dans la liste !",
    &pupilNameProblem,
};

// Decodes the texts above as UTF-8, which their accented letters need.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A text field over a list that stays open under it; clicking an entry
// puts it in the field.
class SimpleCombo : public QWidget
{
public:
    explicit SimpleCombo(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Combo1"));
        setToolTip(kComboToolTip);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_edit = new QLineEdit(this);
        m_edit->setObjectName(QStringLiteral("Combo1Texte"));
        m_edit->setToolTip(kComboToolTip);
        m_list = new QListWidget(this);
        m_list->setObjectName(QStringLiteral("Combo1Liste"));
        m_list->setToolTip(kComboToolTip);
        m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        layout->addWidget(m_edit);
        layout->addWidget(m_list, 1);
        // Focusing the combo puts the cursor in its text field.
        setFocusProxy(m_edit);
        // onOk and onAdd read only the field, so an entry counts as chosen once its text is there.
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { m_edit->setText(item->text()); });
        connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
            // Moving through the list with the arrow keys shows the entry too.
            if (item && m_list->hasFocus())
                m_edit->setText(item->text());
        });
    }

    QLineEdit *edit() const { return m_edit; }
    QListWidget *list() const { return m_list; }
    // Replaces every entry. Calling it after each change keeps the list equal to the names
    // NameChoice holds.
    void setNames(const QStringList &names)
    {
        m_list->clear();
        m_list->addItems(names);
    }

private:
    QLineEdit *m_edit;
    QListWidget *m_list;
};

// One dialog serves both choices. The constructor loads the names into a NameChoice and the combo,
// and Ajouter adds a typed name to that in-memory list. OK checks the field's name, then writes
// the list file and updates the start pages.
class ChoiceDialog : public FixedDialog
{
public:
    // m_texts is declared before m_choice, so it is bound before m_choice reads m_texts.check.
    // m_choice starts empty and is replaced once the names are loaded.
    ChoiceDialog(Chooses chooses)
        : m_chooses(chooses), m_texts(chooses == Chooses::Class ? kClassTexts : kPupilTexts),
          m_choice({}, m_texts.check)
    {
        setObjectName(text(m_texts.windowName));
        ui::setBackground(this, QColor(0xC0, 0xFF, 0xFF));
        setFont(ui::font(QStringLiteral("Times New Roman"), 12));
        setFixedSizeCentred(8640, 5520);

        const ui::LabelStyle instruction{QColor(0, 0, 0xC0), QColor(), false, Qt::AlignLeft | Qt::AlignTop, true};
        m_combo = new SimpleCombo(this);
        m_combo->setGeometry(ui::rect(2640, 1200, 3615, 3255));
        m_combo->edit()->setAccessibleName(chooses == Chooses::Class ? QStringLiteral("Nom de la classe")
                                                                     : QStringLiteral("Nom de l'élève"));
        m_combo->list()->setAccessibleName(chooses == Chooses::Class ? QStringLiteral("Liste des classes")
                                                                     : QStringLiteral("Liste des élèves"));
        ui::label(this, QStringLiteral("Label1"), text(m_texts.label1), 240, 120, 8160, 960, font(), instruction);
        ui::label(this, QStringLiteral("Label3"), text(m_texts.label3), 240, 1200, 2175, 2415, font(), instruction);
        ui::label(this, QStringLiteral("Label4"), QStringLiteral("Cliquez enfin sur OK."), 240, 4680, 8160, 495,
                  font(), instruction);
        QPushButton *fresh =
            ui::button(this, text(m_texts.newButtonName), text(m_texts.newButtonText), 6480, 1200, 1935, 495,
                       font(), QStringLiteral("Clique ici pour effacer la case d'à côté."));
        QPushButton *add = ui::button(this, QStringLiteral("cmdAjouter"), QStringLiteral("&Ajouter"), 6480, 1920,
                                      1935, 495, font(), QStringLiteral("Clique ici pour ajouter ton nom dans la liste."));
        m_ok = ui::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), 6480, 2640, 1935, 495, font(),
                          QStringLiteral("Clique ici pour retourner au jeu."));
        // Enter presses the New button, which only empties the field; Enter alone never adds or
        // confirms a name.
        fresh->setDefault(true);
        setEscapeButton(m_ok); // Esc acts as OK
        // Tab goes from the field to New, then Add, then OK, the order in which the instructions
        // ask for them.
        setTabOrder(m_combo->edit(), fresh);
        setTabOrder(fresh, add);
        setTabOrder(add, m_ok);
        connect(fresh, &QPushButton::clicked, this, &ChoiceDialog::onNew);
        connect(add, &QPushButton::clicked, this, &ChoiceDialog::onAdd);
        connect(m_ok, &QPushButton::clicked, this, &ChoiceDialog::onOk);

        // Load
        if (m_chooses == Chooses::Class) {
            // The class is being chosen again: a pupil dialog of the old
            // class goes away without saving.
            if (QWidget *pupils = Shell::findWindow(kPupilDialog))
                pupils->close();
        }
        // The first page stays blocked until an exit path re-enables it: onOk after a confirmed
        // name, or confirmPupil when the class cannot hold a pupil list.
        Shell::blockFirstPageWhile(this);
        QStringList names;
        if (m_chooses == Chooses::Class) {
            setWindowTitle(QStringLiteral("Entrée et choix de la classe"));
            names = ResultStore::loadClassNames();
        } else {
            // The pupil list belongs to the class Shell currently shows. A class name that
            // classNameProblem rejects loads no names, and OK then closes the dialog without
            // saving.
            m_class = Shell::className();
            setWindowTitle(QStringLiteral("Entrée et choix des élèves     ") + m_class);
            if (classNameProblem(m_class).isEmpty())
                names = ResultStore::loadPupilNames(m_class);
        }
        // m_choice now holds the names read at opening. Names added later live only in it until OK
        // writes them.
        m_choice = NameChoice(names, m_texts.check);
        m_combo->setNames(m_choice.names());
        m_combo->edit()->setFocus();
    }

private:
    void onNew()
    {
        m_combo->edit()->clear();
        m_combo->edit()->setFocus();
    }

    // Adds to the in-memory list only; the file is written on OK. The field is emptied whatever
    // the outcome, so after an error the name must be typed again.
    void onAdd()
    {
        QString problem;
        switch (m_choice.add(m_combo->edit()->text(), &problem)) {
        case AddOutcome::Added: m_combo->setNames(m_choice.names()); break;
        case AddOutcome::Duplicate: Msg::error(this, text(m_texts.duplicate)); break;
        case AddOutcome::Empty: Msg::error(this, text(m_texts.notTyped)); break;
        // Refused carries the check function's own message in problem.
        case AddOutcome::Refused: Msg::error(this, problem); break;
        }
        m_combo->edit()->clear();
    }

    // Each failed check shows its message and returns with the dialog open. The dialog closes here
    // only when confirmClass or confirmPupil returns true.
    void onOk()
    {
        const QString name = m_combo->edit()->text();
        QString problem;
        switch (m_choice.confirm(name, &problem)) {
        case ConfirmOutcome::Empty: Msg::error(this, text(m_texts.notClicked)); return;
        case ConfirmOutcome::NotInList: Msg::error(this, text(m_texts.notAdded)); return;
        case ConfirmOutcome::Refused: Msg::error(this, problem); return;
        case ConfirmOutcome::Confirmed: break;
        }
        if (m_chooses == Chooses::Class) {
            if (!confirmClass(name))
                return;
        } else if (!confirmPupil(name)) {
            return;
        }
        // Re-enables the first page blocked by the constructor before the dialog goes away.
        Shell::setFirstPageEnabled(true);
        close();
    }

    // The names this OK adds to the list file: those added here, and the
    // one chosen (another computer may have removed it meanwhile).
    QStringList namesToAdd(const QString &chosen) const
    {
        // Example: with "Léa" added here and "Tom" chosen, the result is Léa and Tom. Choosing
        // "Léa" gives just Léa, because contains stops a repeat.
        QStringList names = m_choice.added();
        if (!names.contains(chosen))
            names.append(chosen);
        return names;
    }

    // Another computer held the list for too long: nothing was written and
    // the dialog stays open, so that OK can be pressed again.
    bool busy(const QString &start)
    {
        // Checked only after a failed write, to tell a busy list from any other write failure.
        // Returning true makes the caller return false, which keeps the dialog open.
        if (!ResultStore::lastChangeWasBusy())
            return false;
        Msg::error(this, start + ResultStore::busyReason());
        return true;
    }

    // Returns false only when the list was busy. On any other write failure the error is shown and
    // the class is still applied.
    bool confirmClass(const QString &name)
    {
        // The names are added to the list as it is now in the file, so that
        // a class another computer added meanwhile is kept. The choice holds
        // for this session even when the list cannot be written; the
        // teacher is told that it was not kept.
        if (!ResultStore::addClassNames(namesToAdd(name))) {
            const QString start = QStringLiteral("La liste des classes n'a pas été enregistrée : ");
            if (busy(start))
                return false;
            Msg::error(this, start + QStringLiteral("le fichier « CLASSES.txt » n'a pas pu être écrit "
                                                    "(dossier protégé ou disque plein ?)."));
        }
        // Both start pages show the new class, and the work marks are recomputed for it.
        Shell::firstPage()->classLabel()->setText(name);
        Shell::secondPage()->classLabel()->setText(name);
        Shell::refreshWorkMarks();
        return true;
    }

    // Returns false in two cases. When the list was busy, the dialog is left open. When the class
    // is rejected, the dialog has closed itself, so onOk returns without closing again.
    bool confirmPupil(const QString &name)
    {
        const QString problem = classNameProblem(m_class);
        if (!problem.isEmpty()) {
            // The class shown came from outside the dialogs; its pupil list
            // cannot be written. Leave without saving.
            Msg::error(this, problem);
            Shell::setFirstPageEnabled(true);
            close();
            return false;
        }
        if (!ResultStore::addPupilNames(m_class, namesToAdd(name))) {
            const QString start = QStringLiteral("La liste des élèves n'a pas été enregistrée : ");
            if (busy(start))
                return false;
            Msg::error(this, start + QStringLiteral("le fichier « %1 » n'a pas pu être écrit "
                                                    "(dossier protégé ou disque plein ?).")
                                         .arg(ResultStore::pupilListFileName(m_class)));
        }
        // Set even when the list file could not be written, as long as it was not busy.
        g_confirmedPupil = name;
        Shell::firstPage()->pupilLabel()->setText(name);
        Shell::secondPage()->pupilLabel()->setText(name);
        // The pupil-results item is enabled only when ResultStore holds results under this name.
        Shell::setReadPupilResultsEnabled(ResultStore::hasResults(name));
        Shell::refreshWorkMarks();
        return true;
    }

    Chooses m_chooses;
    // Refers to one of the two global text sets, which outlive every dialog.
    const ChoiceTexts &m_texts;
    NameChoice m_choice;
    QString m_class;
    SimpleCombo *m_combo = nullptr;
    QPushButton *m_ok = nullptr;
};
} // namespace

// Passes a factory to Shell::showWindow under the dialog's object name; the constructor runs only
// when that factory is called.
void showClassDialog()
{
    Shell::showWindow(kClassDialog, [] { return new ChoiceDialog(Chooses::Class); });
}

void showPupilDialog()
{
    Shell::showWindow(kPupilDialog, [] { return new ChoiceDialog(Chooses::Pupil); });
}

// Returns the name stored by confirmPupil.
QString confirmedPupil()
{
    return g_confirmedPupil;
}

} // namespace quillaro
