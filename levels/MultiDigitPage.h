#pragma once
// The page of the column levels 10 to 14: a ColumnPage running a
// MultiDigitExercise, with the digits of both factors, the signs and the
// rules of its column. A level unit derives from it, adds what is its own
// (level 10's array diagram, level 14's commas) and calls load() last.
//
// On levels 13 and 14 the carry boxes (and level 14's comma boxes) stay on
// the screen once the answer is accepted; a click on one of them then sends
// the focus on to cmdSuivant, or to cmdFermer once the run is over.

#include "exercise/ColumnPage.h"
#include "levels/MultiDigitColumns.h"

namespace quillaro {

// The run's setup of a page of these levels (level number, help labels,
// focus rules, tooltips); subtitle empty: Label1 hidden until the start.
LevelSetup multiDigitLevelSetup(MultiDigitLevel level, const QString &pageName,
                                const QString &title, const QString &subtitle);
// Where the help labels and the explanation stand.
ColumnPageSetup multiDigitColumnSetup(MultiDigitLevel level);

class MultiDigitPage : public ColumnPage
{
    Q_OBJECT
public:
    MultiDigitExercise &logic() { return static_cast<MultiDigitExercise &>(exercise()); }

protected:
    MultiDigitPage(MultiDigitLevel level, const LevelSetup &setup);

    MultiDigitLevel level() const { return m_level; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFactors();
    void placeButtons();

    MultiDigitLevel m_level;
};

} // namespace quillaro
