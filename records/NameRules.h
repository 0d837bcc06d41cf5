#pragma once
// The rules of class and pupil names: every file name of the store is
// built from them, so a name is refused when no file could bear it.

#include <QString>

namespace quillaro {

// Why a name typed for a class or a pupil cannot be used, in French, or an
// empty text when it can. Refused: an empty name, / \ : * ? " < > |, control
// characters, characters Windows-1252 cannot hold, and for pupils the names
// of the store's own files ("CLASSES", "DEFAUT", "ELEVES..."; any case).
// Every operation of the store that builds a file name from a refused name
// does nothing (empty file name, empty result, false).
QString classNameProblem(const QString &name);
QString pupilNameProblem(const QString &name);

// The longest class or pupil name that "&Ajouter" takes, in characters.
constexpr int maxNameLength = 100;
// The longest file name the file systems of schools allow (ext4, NTFS and
// the servers that hold them), in bytes: a name's characters take 1 to 4
// bytes each in a file name (UTF-8).
constexpr int maxFileNameBytes = 255;
// Why a new name is too long, in French, or an empty text: more than
// maxNameLength characters, or a file name built from it ("ELEVES<class>.txt"
// and the files made beside a record file while it changes) longer than
// maxFileNameBytes.
QString nameLengthProblem(const QString &name);

} // namespace quillaro
