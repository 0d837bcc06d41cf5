#pragma once

#include <QString>

class QWidget;

namespace quillaro {

// The setting that names the data folder (see ResultStore::setDataFolder).
inline constexpr const char *dataFolderSetting = "donnees/dossier";

// Chooses the data folder at program start: `optionFolder` (the
// command-line option "--dossier DIR") when not empty, else the setting
// "donnees/dossier" (the user's, else the system-wide one), else the
// working directory. A folder named but missing or not writable is
// refused: an error box names it and the answer is false (the program
// then stops rather than keep results where the teacher would not look).
bool chooseDataFolder(const QString &optionFolder);

// Makes `folder` the data folder (empty: the working directory): the
// record files go there, and the teacher's documents too when the user has
// no documents folder.
void useDataFolder(const QString &folder);

// Tells the teacher, in a notice, when `folder` is on a network share
// mounted in a way that does not show each computer what the others wrote.
void warnAboutSharedMount(QWidget *parent, const QString &folder);

// Opens the first start page "frmDébut" as at program start: its load runs
// and reads "DEFAUT.txt" from the data folder (by default the working
// directory). Needs a running QApplication.
void openFirstStartPage();

} // namespace quillaro
