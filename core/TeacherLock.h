#pragma once

#include <QStringList>

namespace quillaro::TeacherLock {

// The names of the teacher items ("mnuTableauClasse"...).
QStringList itemNames();

// Disables the teacher items of the first start page: the seven results
// and default-pupil items, the class overview, progress chart, export,
// difficulties and work items, "&Dossier des classes…" and "Changer le mot
// de passe".
void lock();
// Enables each teacher item by its condition: the pupil items when a pupil
// is shown, the class and default-pupil items when a class is shown, the
// data folder and the password change always.
void unlock();

} // namespace quillaro::TeacherLock
