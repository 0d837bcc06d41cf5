#pragma once
// The state of one run on a level page, kept apart from the widgets so that
// the rules (points, order of the steps, end timers, table draws) can be
// driven and tested on their own. A page owns one ExerciseRun from its load
// until it closes.

#include "records/ResultStore.h"

#include <QString>

namespace quillaro {

class Rng;

// Where a run stands. Every level page goes through these states; levels 1
// and 2 skip ChoosingTables (the run starts at load), level 2 never waits
// for a correction (its second wrong answer shows the correction at once).
enum class RunState {
    ChoosingTables,       // page loaded, table squares clickable
    Answering,            // cells editable, cmdValider enabled
    WaitingForHelp,       // first wrong answer: only cmdAide
    WaitingForCorrection, // wrong answer after the help: only cmdCorrection
    Right,                // right answer: cmdSuivant (products 1-4)
    Corrected,            // correction shown: cmdSuivant (products 1-4)
    RunOver,              // product 5 validated (right or second wrong answer)
};

// What a validation turned out to be.
enum class Outcome { Right, FirstWrong, WrongAfterHelp };

// What an end timer does on one of its ticks.
enum class TimerStep { Show, Close };

class ExerciseRun
{
public:
    static constexpr int kProducts = 5;
    static constexpr int kPointsFirstAnswer = 20;
    static constexpr int kPointsAfterHelp = 12;
    static constexpr int kCelebrationAbove = 89;
    static constexpr int kBravoLastShowTick = 3; // frmBravo shown at ticks 1..3
    static constexpr int kFinLastShowTick = 2;   // frmFin shown at ticks 1..2

    // A page with a table choice starts in ChoosingTables; levels 1 and 2
    // start Answering.
    explicit ExerciseRun(bool chooseTables = true);

    int points() const { return m_points; }
    int productNumber() const { return m_product; }
    int helpCount() const { return m_helpCount; }
    int bravoTicks() const { return m_bravoTicks; }
    int finTicks() const { return m_finTicks; }
    // RunOver once product 5 has been validated, otherwise the phase of
    // the current product.
    RunState state() const { return m_over ? RunState::RunOver : m_phase; }
    // The phase of the current product, also after the run is over
    // (tells whether the last product still awaits its correction).
    RunState phase() const { return m_phase; }
    bool isOver() const { return m_over; }
    bool isLastProduct() const { return m_product >= kProducts; }

    // cmdCommencer with at least one table chosen.
    void start();
    // cmdValider after the input check passed. Adds the points of a right
    // answer; on product 5 a right answer or a wrong answer after the help
    // ends the run (see endedRun()).
    Outcome validate(bool right);
    // True when the last validate() ended the run (SaveResult is due).
    bool endedRun() const { return m_endedNow; }
    // cmdAide: help count 1, back to Answering.
    void takeHelp();
    // cmdCorrection (or level 2's correction at once): no points.
    void correct();
    // cmdSuivant: next product, help count 0.
    void next();

    // The points a right answer earns now: 20 before any help, 12 after.
    int pointsForRightAnswer() const;
    // A run above 89 points (100 or 92) is celebrated with frmBravo.
    bool celebrates() const { return m_points > kCelebrationAbove; }

    // One tick of Timer2 (frmBravo) / Timer3 (frmFin).
    TimerStep bravoTick();
    TimerStep finTick();

private:
    int m_points = 0;
    int m_product = 1;
    int m_helpCount = 0;
    int m_bravoTicks = 0;
    int m_finTicks = 0;
    RunState m_phase = RunState::ChoosingTables;
    bool m_over = false;
    bool m_endedNow = false;
};

// "Tables : " then, for each chosen table in increasing order, its spaced
// form and one blank: tables 2 and 5 give "Tables :  2  5 ".
QString tablesCaption(const TableSelection &tables);

// A table factor among the chosen tables: Int(Rnd * range) + 1, drawn again
// while that table is not chosen. range is 9 on most pages; level 5 draws
// on 1..10, slot 10 being never chosen. Needs at least one chosen table.
int drawTableFactor(Rng &rng, const TableSelection &tables, int range = 9);

} // namespace quillaro
