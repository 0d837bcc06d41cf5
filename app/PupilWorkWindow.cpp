// "frmMonTravail": the work the teacher set for the pupil shown, how far
// the pupil has got with each piece, and "Commencer", which opens the
// level page of the chosen piece with its tables already chosen.

#include "core/Features.h"
#include "core/FixedDialog.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/Ui.h"
#include "records/ClassWork.h"

#include <QListWidget>

namespace quillaro {

namespace {
const QString kPupilWork = QStringLiteral("frmMonTravail");

class PupilWorkWindow : public FixedDialog
{
public:
    // The pupil is read once, here. The list and title keep that name even if Shell's pupil
    // changes while the window is open.
    PupilWorkWindow() : m_pupil(Shell::pupilName())
    {
        setObjectName(kPupilWork);
        setWindowTitle(QStringLiteral("Mon travail"));
        ui::setBackground(this, QColor(0xFF, 0xFF, 0xC0));
        setFont(ui::font(QStringLiteral("Times New Roman"), 12));
        setFixedSizeCentred(9840, 5400);

        ui::label(this, QStringLiteral("lblTitre"), QStringLiteral("Le travail demandé à ") + m_pupil, 240, 180, 0,
                  0, ui::font(QStringLiteral("Times New Roman"), 16, true),
                  {QColor(0xC0, 0x00, 0x00), QColor(), false, Qt::AlignLeft | Qt::AlignVCenter, false, true});
        m_list = new QListWidget(this);
        m_list->setObjectName(QStringLiteral("lstMonTravail"));
        m_list->setAccessibleName(QStringLiteral("Mon travail"));
        m_list->setGeometry(ui::rect(240, 780, 9360, 3600));
        m_list->setWordWrap(true);

        m_start = ui::button(this, QStringLiteral("cmdCommencer"), QStringLiteral("&Commencer"), 240, 4620, 1935,
                             495, font(), QStringLiteral("Clique ici pour faire le travail choisi dans la liste."));
        m_start->setDefault(true);
        QPushButton *close = ui::button(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"), 7665, 4620,
                                        1935, 495, font());
        setEscapeButton(close);
        connect(close, &QPushButton::clicked, this, [this] { leave(); });
        connect(m_start, &QPushButton::clicked, this, [this] { start(); });
        connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { start(); });
        // Rows outside m_work, such as -1 when nothing is chosen, disable Commencer.
        connect(m_list, &QListWidget::currentRowChanged, this,
                [this](int row) { m_start->setEnabled(row >= 0 && row < m_work.size()); });

        // Load
        Shell::blockFirstPageWhile(this);
        fill(Shell::className());
    }

private:
    // One row per piece of work set for the pupil, the first one not done
    // chosen.
    void fill(const QString &className)
    {
        // Keeps only the assignments of the shown class that isFor accepts for this pupil, in the
        // order load returns them.
        for (const Assignment &a : ClassWorkFile::load(className))
            if (a.isFor(m_pupil))
                m_work << a;
        // progress[i] belongs to m_work[i], and the rows are added in the same order, so row i is
        // m_work[i].
        const QList<WorkProgress> progress = readProgress(m_pupil, m_work);
        int firstToDo = -1;
        for (qsizetype i = 0; i < m_work.size(); ++i) {
            m_list->addItem(describeWork(m_work[i]) + QStringLiteral(" — ") + progressText(m_work[i], progress[i]));
            if (firstToDo < 0 && !progress[i].done())
                firstToDo = int(i);
        }
        if (m_work.isEmpty()) {
            // With no work, a single item that cannot be selected says so. m_work stays empty, so
            // Commencer stays disabled.
            auto *none = new QListWidgetItem(QStringLiteral("Aucun travail ne t'est demandé pour le moment."), m_list);
            none->setFlags(Qt::NoItemFlags);
        }
        // Example: with pieces done, not done and not done, firstToDo is 1 and row 1 is chosen. If
        // all are done, firstToDo stays -1 and max gives row 0.
        m_list->setCurrentRow(m_work.isEmpty() ? -1 : std::max(firstToDo, 0));
        m_start->setEnabled(m_list->currentRow() >= 0);
    }

    void start()
    {
        const int row = m_list->currentRow();
        if (row < 0 || row >= m_work.size())
            return;
        // Copied before leave(), so the level and tables are still held after the window closes.
        const Assignment a = m_work[row];
        leave();
        showLevelPageWithTables(a.level, a.tables);
    }

    void leave()
    {
        Shell::setFirstPageEnabled(true);
        close();
    }

    QString m_pupil;
    QList<Assignment> m_work;
    QListWidget *m_list = nullptr;
    QPushButton *m_start = nullptr;
};
} // namespace

void showPupilWork()
{
    // With no pupil shown there is no work to list, so nothing opens.
    if (Shell::pupilName().isEmpty())
        return;
    Shell::showWindow(kPupilWork, [] { return new PupilWorkWindow; });
}

} // namespace quillaro
