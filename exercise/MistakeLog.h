#pragma once
// Writing a validation to the pupil's mistakes record from a window: the
// level pages and the times-table drill. A write that fails never stops
// the pupil: it is said once per run of the program, in an error box
// naming the file, and the exercise goes on.

#include "records/Mistakes.h"

class QWidget;

namespace quillaro {

// Appends the entry to the record of `pupil`; nothing when no pupil is named.
void recordMistakes(QWidget *parent, const QString &pupil, const MistakeEntry &entry);

// Tests: the failure may be said again.
void resetMistakeFailureNotice();

} // namespace quillaro
