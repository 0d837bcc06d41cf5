// "Importer &une liste d'élèves…": a file chosen in a file dialog, and
// "frmImport", which shows the names found in it and adds the ticked ones
// to the class's pupil list.

#include "core/Features.h"
#include "core/FixedDialog.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/TeacherLock.h"
#include "core/Ui.h"
#include "records/PupilListImport.h"
#include "records/ResultStore.h"
#include "teacher/ChosenNames.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollArea>
#include <QStandardPaths>

namespace quillaro {

namespace {
// Object name of the import window and the key under which the shell shows it.
const QString kImportWindow = QStringLiteral("frmImport");

// Where the file dialog opens: the folder of the last list imported, else
// the user's documents.
QString g_lastFolder;

class ImportWindow : public FixedDialog
{
public:
    // Lists each candidate name from the file: accepted ones start ticked, refused ones are greyed
    // with their reason in the tool tip and again in the text below the list.
    ImportWindow(const QString &className, const QList<ImportCandidate> &candidates) : m_class(className)
    {
        setObjectName(kImportWindow);
        setWindowTitle(QStringLiteral("Importer des élèves dans la classe ") + className);
        ui::setBackground(this, QColor(0xC0, 0xFF, 0xC0));
        setFont(ui::font(QStringLiteral("Times New Roman"), 12));
        setFixedSizeCentred(9600, 8400);

        const ui::LabelStyle text{Qt::black, QColor(), false, Qt::AlignLeft | Qt::AlignTop, true};
        ui::label(this, QStringLiteral("lblImport"),
                  QStringLiteral("Cochez les élèves à ajouter à la liste de la classe %1, puis cliquez sur OK.")
                      .arg(className),
                  240, 120, 9120, 480, font(), text);

        m_list = new QListWidget(this);
        m_list->setObjectName(QStringLiteral("lstImport"));
        m_list->setGeometry(ui::rect(240, 600, 9120, 3960));
        m_list->setAccessibleName(QStringLiteral("Élèves trouvés dans le fichier"));
        ui::setColors(m_list, Qt::black, Qt::white);
        QStringList refused;
        for (const ImportCandidate &candidate : candidates) {
            auto *item = new QListWidgetItem(candidate.name, m_list);
            if (candidate.refusal.isEmpty()) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Checked);
            } else {
                // Shown greyed, and it cannot be ticked.
                item->setFlags(Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                item->setForeground(Qt::gray);
                item->setToolTip(candidate.refusal);
                refused << QStringLiteral("« %1 » : %2").arg(candidate.name, candidate.refusal);
            }
        }

        auto *scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("scrRefusés"));
        scroll->setGeometry(ui::rect(240, 4680, 9120, 2520));
        scroll->setWidgetResizable(true);
        auto *refusals = new QLabel(refused.isEmpty() ? QStringLiteral("Tous les noms trouvés peuvent être ajoutés.")
                                                      : QStringLiteral("Ces noms ne peuvent pas être ajoutés :\n")
                                                            + refused.join(QLatin1Char('\n')));
        refusals->setObjectName(QStringLiteral("lblRefusés"));
        refusals->setWordWrap(true);
        refusals->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Plain text, so names read from the file are shown exactly as written, even if they look
        // like markup.
        refusals->setTextFormat(Qt::PlainText);
        refusals->setTextInteractionFlags(Qt::TextSelectableByMouse);
        refusals->setMargin(ui::px(60));
        ui::setColors(refusals, Qt::black, Qt::white);
        scroll->setWidget(refusals);

        QPushButton *ok = ui::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), 5280, 7560, 1935, 495,
                                     font(), QStringLiteral("Cliquez ici pour ajouter les élèves cochés."));
        QPushButton *cancel = ui::button(this, QStringLiteral("cmdAnnuler"), QStringLiteral("&Annuler"), 7425, 7560,
                                         1935, 495, font(), QStringLiteral("Cliquez ici pour ne rien ajouter."));
        ok->setDefault(true);
        setEscapeButton(cancel);
        connect(ok, &QPushButton::clicked, this, &ImportWindow::onOk);
        connect(cancel, &QPushButton::clicked, this, &ImportWindow::leave);

        // Load
        Shell::blockFirstPageWhile(this);
        m_list->setFocus();
    }

private:
    // Adds the ticked names to the class list in one call and closes; with nothing ticked, it
    // closes without writing anything.
    void onOk()
    {
        QStringList ticked;
        for (int i = 0; i < m_list->count(); ++i)
            if (m_list->item(i)->checkState() == Qt::Checked)
                ticked << m_list->item(i)->text();
        if (!ticked.isEmpty() && !ResultStore::addPupilNames(m_class, ticked)) {
            // Nothing was added: the teacher may try again, or cancel.
            Msg::error(this, QStringLiteral("Les élèves n'ont pas été ajoutés : ")
                                 + (ResultStore::lastChangeWasBusy()
                                        ? ResultStore::busyReason()
                                        : QStringLiteral("le fichier « %1 » n'a pas pu être écrit (dossier protégé ou "
                                                         "disque plein ?).")
                                              .arg(ResultStore::pupilListFileName(m_class))));
            return;
        }
        leave();
    }

    void leave()
    {
        Shell::setFirstPageEnabled(true);
        close();
    }

    QString m_class;
    QListWidget *m_list = nullptr;
};

// The names the file holds, or a message saying why there are none.
std::optional<PupilListReading> readListFile(QWidget *page, const QString &path)
{
    // Used in every message, with the separators of the platform.
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    // Refuses folders and any path that cannot be opened, before its size is looked at.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        Msg::error(page, QStringLiteral("Le fichier « %1 » n'a pas pu être lu.").arg(shown));
        return std::nullopt;
    }
    // Checked before readAll so that an oversized file is never loaded into memory.
    if (file.size() > kLargestPupilListFile) {
        Msg::error(page, QStringLiteral("Le fichier « %1 » est bien trop gros pour une liste d'élèves.").arg(shown));
        return std::nullopt;
    }
    // The problem text, when set, is shown as it is; a reading without a problem but with no names
    // gets its own message.
    PupilListReading reading = readPupilList(file.readAll());
    if (!reading.problem.isEmpty()) {
        Msg::error(page, reading.problem);
        return std::nullopt;
    }
    if (reading.names.isEmpty()) {
        Msg::error(page, QStringLiteral("Aucun nom d'élève n'a été trouvé dans le fichier « %1 ».").arg(shown));
        return std::nullopt;
    }
    return reading;
}
} // namespace

// The file must be chosen before anything else happens; only a list that reads without a problem
// and holds at least one name leads to the import window.
void importPupilList()
{
    TeacherLock::lock();
    QWidget *page = Shell::findWindow(QStringLiteral("frmDébut"));
    const QString className = Shell::className();
    if (!classChosen(page, className))
        return;
    // Falls back to the documents folder when no list has been imported yet or the remembered
    // folder no longer exists.
    if (!QFileInfo(g_lastFolder).isDir())
        g_lastFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(page, QStringLiteral("Importer une liste d'élèves"), g_lastFolder);
    dialog.setObjectName(QStringLiteral("dlgImporterElèves"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Listes d'élèves (*.csv *.txt)"), QStringLiteral("Tous les fichiers (*)")});
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    // Cancelling the dialog, or accepting without a file, ends the import quietly.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Remembered before the file is read, so the next dialog opens in this folder even if this
    // file is refused.
    g_lastFolder = QFileInfo(path).absolutePath();
    const std::optional<PupilListReading> reading = readListFile(page, path);
    if (!reading)
        return;
    // Names are judged against the class's current list, which decides which ones are refused and
    // why.
    const QList<ImportCandidate> candidates =
        judgeImportedNames(reading->names, ResultStore::loadPupilNames(className));
    Shell::showWindow(kImportWindow, [&] { return new ImportWindow(className, candidates); });
}

} // namespace quillaro
