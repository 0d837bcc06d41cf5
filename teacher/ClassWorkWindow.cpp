// "frmTravail": the work the teacher sets for the class shown on the first
// page (a level, its tables, how many runs at what score, for whom), and
// how many of the pupils concerned have done each piece.

#include "core/Features.h"
#include "core/FixedDialog.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/TeacherLock.h"
#include "core/Ui.h"
#include "app/StartPages.h"
#include "records/ClassWork.h"
#include "records/ResultStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QListWidget>
#include <QSpinBox>

namespace quillaro {

namespace {
const QString kClassWork = QStringLiteral("frmTravail");

// "3 élèves sur 6 ont fini", "1 élève sur 6 a fini".
QString finishedText(const ClassProgress &count)
{
    // Singular unless more than one pupil has finished, so 0 and 1 read "0 élève sur 6 a fini" and
    // "1 élève sur 6 a fini".
    return count.done > 1 ? QStringLiteral("%1 élèves sur %2 ont fini").arg(count.done).arg(count.pupils)
                          : QStringLiteral("%1 élève sur %2 a fini").arg(count.done).arg(count.pupils);
}

class ClassWorkWindow : public FixedDialog
{
public:
    // The class is read once, here, and the window keeps working on that class even if the first
    // page shows another one later.
    ClassWorkWindow() : m_class(Shell::className())
    {
        setObjectName(kClassWork);
        setWindowTitle(QStringLiteral("Travail de la classe ") + m_class);
        ui::setBackground(this, QColor(0xC0, 0xFF, 0xC0));
        setFont(ui::font(QStringLiteral("Times New Roman"), 12));
        setFixedSizeCentred(11640, 7560);

        const QFont bold = ui::font(QStringLiteral("Times New Roman"), 12, true);
        const ui::LabelStyle plain{Qt::black, QColor(), false, Qt::AlignLeft | Qt::AlignVCenter, false, true};
        ui::label(this, QStringLiteral("lblTravail"), QStringLiteral("Travail demandé :"), 240, 180, 0, 0, bold,
                  plain);
        m_work = new QListWidget(this);
        m_work->setObjectName(QStringLiteral("lstTravail"));
        m_work->setAccessibleName(QStringLiteral("Travail demandé"));
        m_work->setGeometry(ui::rect(240, 540, 11160, 2340));
        m_work->setToolTip(QStringLiteral("Le travail demandé à la classe et le nombre d'élèves qui l'ont fini."));
        m_remove = ui::button(this, QStringLiteral("cmdRetirer"), QStringLiteral("&Retirer"), 240, 3000, 1935, 495,
                              font(), QStringLiteral("Cliquez ici pour retirer le travail choisi dans la liste."));

        ui::label(this, QStringLiteral("lblNouveau"), QStringLiteral("Nouveau travail :"), 240, 3720, 0, 0, bold,
                  plain);
        ui::label(this, QStringLiteral("lblNiveau"), QStringLiteral("Niveau :"), 240, 4200, 0, 0, font(), plain);
        m_level = new QComboBox(this);
        m_level->setObjectName(QStringLiteral("cboNiveau"));
        m_level->setAccessibleName(QStringLiteral("Niveau"));
        m_level->setGeometry(ui::rect(1320, 4140, 6240, 420));
        for (int level = 1; level <= kLevelCount; ++level)
            m_level->addItem(QStringLiteral("%1 : %2").arg(level).arg(levelDescription(level)), level);
        // The open list shows the descriptions whole.
        m_level->view()->setMinimumWidth(m_level->view()->sizeHintForColumn(0) + ui::px(240));
        ui::label(this, QStringLiteral("lblTables"), QStringLiteral("Tables :"), 240, 4800, 0, 0, font(), plain);
        // Nine boxes, with table n at index n - 1 of m_tables, which add() relies on.
        for (int table = 1; table <= 9; ++table) {
            auto *box = new QCheckBox(QString::number(table), this);
            box->setObjectName(QStringLiteral("chkTable%1").arg(table));
            box->setGeometry(ui::rect(1320 + 690 * (table - 1), 4740, 660, 420));
            box->setAccessibleName(QStringLiteral("Table de %1").arg(table));
            m_tables << box;
        }
        ui::label(this, QStringLiteral("lblSéries"), QStringLiteral("Séries réussies :"), 240, 5400, 0, 0, font(),
                  plain);
        // Runs go from 1 to ClassWorkFile::kMaxRuns, starting at 2; the score goes from 50 to 100,
        // starting at kPassScore.
        m_runs = spinBox(QStringLiteral("spnSéries"), 2160, 1, ClassWorkFile::kMaxRuns, 2);
        m_runs->setAccessibleName(QStringLiteral("Séries réussies"));
        ui::label(this, QStringLiteral("lblScore"), QStringLiteral("avec un score d'au moins :"), 3360, 5400, 0, 0,
                  font(), plain);
        m_score = spinBox(QStringLiteral("spnScore"), 6120, 50, 100, kPassScore);
        m_score->setAccessibleName(QStringLiteral("Score d'au moins"));
        m_add = ui::button(this, QStringLiteral("cmdAjouter"), QStringLiteral("&Ajouter"), 240, 6120, 1935, 495,
                           font(), QStringLiteral("Cliquez ici pour demander ce travail aux élèves cochés."));

        ui::label(this, QStringLiteral("lblElèves"), QStringLiteral("Pour les élèves :"), 7800, 3720, 0, 0, bold,
                  plain);
        m_pupils = new QListWidget(this);
        m_pupils->setObjectName(QStringLiteral("lstElèves"));
        m_pupils->setAccessibleName(QStringLiteral("Pour les élèves"));
        m_pupils->setGeometry(ui::rect(7800, 4140, 3600, 2355));
        // Every pupil starts ticked, which add() takes to mean the whole class.
        for (const QString &pupil : ResultStore::loadPupilNames(m_class)) {
            auto *item = new QListWidgetItem(pupil, m_pupils);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Checked);
        }

        QPushButton *close = ui::button(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"), 9465, 6840,
                                        1935, 495, font());
        setEscapeButton(close);
        connect(close, &QPushButton::clicked, this, [this] {
            // Closing gives the first page back.
            Shell::setFirstPageEnabled(true);
            this->close();
        });
        connect(m_add, &QPushButton::clicked, this, [this] { add(); });
        connect(m_remove, &QPushButton::clicked, this, [this] { remove(); });
        // Remove is usable only while the chosen row maps onto an assignment.
        connect(m_work, &QListWidget::currentRowChanged, this, [this] { m_remove->setEnabled(selected() != nullptr); });
        connect(m_level, &QComboBox::currentIndexChanged, this, [this] { followLevel(); });

        // Load
        Shell::blockFirstPageWhile(this);
        // Index 3 is level 4 because the levels were added from 1 upwards.
        m_level->setCurrentIndex(3); // level 4, the times tables
        followLevel();
        // Fills the list of work from the file.
        refresh();
        // Not the list of work: focus there would choose its first row.
        m_level->setFocus();
    }

private:
    QSpinBox *spinBox(const QString &name, int left, int low, int high, int value)
    {
        auto *box = new QSpinBox(this);
        box->setObjectName(name);
        box->setGeometry(ui::rect(left, 5340, 960, 420));
        box->setRange(low, high);
        box->setValue(value);
        return box;
    }

    // Read from the entry's data, which holds the level number, not from its index.
    int level() const { return m_level->currentData().toInt(); }

    // Levels 1 and 2 choose no table.
    void followLevel()
    {
        // Tables can be ticked only for levels 3 and up; below that, add() ignores them.
        for (QCheckBox *box : std::as_const(m_tables))
            box->setEnabled(level() >= 3);
    }

    const Assignment *selected() const
    {
        const int row = m_work->currentRow();
        // Null for no current row (-1) or for a row past m_assignments, which refresh keeps in
        // step with the list.
        return row >= 0 && row < m_assignments.size() ? &m_assignments[row] : nullptr;
    }

    // The class's work as the file holds it now, with each piece's count.
    void refresh()
    {
        // Reloaded from the file after every add or remove, even a failed one, so the list shows
        // what the file holds.
        m_assignments = ClassWorkFile::load(m_class);
        const QList<ClassProgress> counts = readClassProgress(m_class, m_assignments);
        m_work->clear();
        // counts[i] is read for each assignment i; each line joins the description, who the work
        // is for and how many have finished.
        for (qsizetype i = 0; i < m_assignments.size(); ++i)
            m_work->addItem(describeWork(m_assignments[i]) + QStringLiteral(", pour ")
                            + pupilsText(m_assignments[i].pupils) + QStringLiteral(" — ") + finishedText(counts[i]));
        // No row is chosen after the list is rebuilt, so nothing can be removed yet.
        m_remove->setEnabled(false);
        // Shell's work marks are refreshed after each load.
        Shell::refreshWorkMarks();
    }

    void add()
    {
        Assignment a;
        a.level = level();
        // From level 3 up, at least one table must be ticked; levels 1 and 2 leave the tables
        // empty.
        if (a.level >= 3) {
            for (int table = 1; table <= 9; ++table)
                if (m_tables[table - 1]->isChecked())
                    a.tables << table;
            if (a.tables.isEmpty()) {
                Msg::error(this, QStringLiteral("Cochez au moins une table."));
                return;
            }
        }
        a.runs = m_runs->value();
        a.score = m_score->value();
        a.since = Clock::today();
        QStringList checked;
        for (int i = 0; i < m_pupils->count(); ++i)
            if (m_pupils->item(i)->checkState() == Qt::Checked)
                checked << m_pupils->item(i)->text();
        // A class with no pupils needs no tick and gets the work for the whole class.
        if (m_pupils->count() > 0 && checked.isEmpty()) {
            Msg::error(this, QStringLiteral("Cochez au moins un élève."));
            return;
        }
        // Every pupil ticked: the work is the whole class's, pupils added later included.
        if (checked.size() < m_pupils->count())
            a.pupils = checked;
        // The list is refreshed even after a failure, so it shows the file as it is.
        if (!ClassWorkFile::add(m_class, a))
            Msg::error(this, QStringLiteral("Le travail n'a pas été enregistré : ") + changeProblem());
        refresh();
    }

    void remove()
    {
        // Points into m_assignments, which refresh() replaces, so it is used before that call.
        const Assignment *a = selected();
        if (!a)
            return;
        if (!ClassWorkFile::remove(m_class, *a))
            Msg::error(this, QStringLiteral("Le travail n'a pas été retiré : ") + changeProblem());
        refresh();
    }

    QString changeProblem() const
    {
        // The reason is sought in order: a bad class name, then a store busy elsewhere, then a
        // plain write failure naming the file.
        if (const QString problem = classNameProblem(m_class); !problem.isEmpty())
            return problem;
        if (ResultStore::lastChangeWasBusy())
            return ResultStore::busyReason();
        return QStringLiteral("le fichier « %1 » n'a pas pu être écrit (dossier protégé ou disque plein ?).")
            .arg(ClassWorkFile::fileName(m_class));
    }

    QString m_class;
    // The work as last loaded, row for row with m_work.
    QList<Assignment> m_assignments;
    QListWidget *m_work = nullptr;
    QPushButton *m_remove = nullptr;
    QComboBox *m_level = nullptr;
    // Nine boxes, table 1 first.
    QList<QCheckBox *> m_tables;
    QSpinBox *m_runs = nullptr;
    QSpinBox *m_score = nullptr;
    QListWidget *m_pupils = nullptr;
    QPushButton *m_add = nullptr;
};
} // namespace

void showClassWork()
{
    TeacherLock::lock();
    // Without a class shown, the teacher is told and no window opens.
    if (Shell::className().isEmpty()) {
        Msg::error(Shell::findWindow(QStringLiteral("frmDébut")), QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    Shell::showWindow(kClassWork, [] { return new ClassWorkWindow; });
}

} // namespace quillaro
