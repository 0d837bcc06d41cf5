#pragma once
// The entry points by which one window opens another. They are declared
// here, on the ground floor, so that a lower folder (a level page showing
// the celebration) never includes the windows above it; each folder
// defines its own.

#include <QList>
#include <QString>

namespace quillaro {

// levels/: shows the page of that level (1..14), or brings it to the front.
void showLevelPage(int level);
// Shows the page of that level with these tables (1..9) chosen, as if the
// pupil had clicked their squares; a page already in a run is only
// brought to the front.
void showLevelPageWithTables(int level, const QList<int> &tables);
// The page name of a level ("frmProduit" .. "frmnbdec").
const char *levelPageName(int level);

// drill/: the times-table drill for table 2..9.
void showTableDrill(int table);
// drill/: the products the pupil shown has to review today ("frmRevoir").
void showReview();

// app/: the class and pupil dialogs.
void showClassDialog();
void showPupilDialog();
// The name last confirmed in the pupil dialog during this run of the program.
QString confirmedPupil();

// app/: the help window "frmAide", the About box, the password dialog and its change.
void showHelp();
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
// reports/: the mistakes of the pupil shown (open to the pupil) and of the
// class (a teacher item, which locks the teacher items first).
void showPupilDifficulties();
void showClassDifficulties();

// teacher/: the class overview, the chosen pupil's progress chart and the
// class's export for a spreadsheet (each locks the teacher items first).
void showClassOverview();
void showPupilProgress();
void exportClassResults();
// teacher/: the work the teacher sets for the class shown ("frmTravail";
// locks the teacher items first).
void showClassWork();
// app/: the work set for the pupil shown and how far it has got ("frmMonTravail").
void showPupilWork();
// teacher/: a class's year: a pupil list imported from a file, the chosen
// pupil renamed or moved to another class, the class archived (each locks
// the teacher items first).
void importPupilList();
void showRenamePupilDialog();
void showMovePupilDialog();
void archiveClassYear();

// app/: the celebration "frmBravo" and the end window "frmFin", shown by the
// end timers of the level pages: the first show opens the window (its load
// runs), a later one brings it to the front.
void showBravo();
void closeBravo();
void showFin();
void closeFin();

} // namespace quillaro
