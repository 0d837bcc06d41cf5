#pragma once
// What the start pages' buttons and menu items open. Each subsystem
// defines its own entry points.

#include <QString>

namespace quillaro {

// levels/: shows the page of that level (1..14), or brings it to the front.
void showLevelPage(int level);
// The page name of a level ("frmProduit" .. "frmnbdec").
const char *levelPageName(int level);

// drill/: the times-table drill for table 2..9.
void showTableDrill(int table);

// records/: the class and pupil dialogs.
void showClassDialog();
void showPupilDialog();
// The name last confirmed in the pupil dialog during this run of the program.
QString confirmedPupil();

// app/: the About box, the password dialog and its change.
void showAboutBox();
void showPasswordDialog();
void showChangePasswordDialog();

// reports/: viewers, printed reports, deletions (each locks the teacher items first).
void showPupilResultsViewer();
void showClassResultsViewer();
void printPupilReport();
void printClassReport();
void deletePupilResults();
void deleteClassResults();

} // namespace quillaro
