#pragma once
// The page of levels 5 and 7: a two-digit number times a one-digit number,
// worked as two partial products and their sum. PartialsPage builds the
// column (factor digits, signs, rules, the names of the partial products)
// and the help labels; a level unit derives from it, adds what is its own
// (level 5's grid, level 7's array diagram) and calls load() last.

#include "exercise/ColumnPage.h"
#include "levels/OneDigitColumns.h"

namespace quillaro {

// The run's setup of a page of these levels.
LevelSetup partialsLevelSetup(PartialsLevel level, const QString &pageName, const QString &title,
                              const QString &subtitle);

class PartialsPage : public ColumnPage
{
    Q_OBJECT
public:
    const PartialsExercise &logic() const { return static_cast<const PartialsExercise &>(exercise()); }

protected:
    PartialsPage(PartialsLevel level, const LevelSetup &setup);
};

} // namespace quillaro
