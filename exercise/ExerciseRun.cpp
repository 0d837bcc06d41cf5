/*
 * Applies the run's rules. start and next reset the help count and return to Answering. validate
 * adds points and moves to the phase of the outcome. takeHelp and correct move on from a wrong
 * answer. The run ends once, when a right answer or a wrong answer after help is validated on the
 * last product. The two tick counters time the end frames, and the free functions build the tables
 * caption and draw a factor among the chosen tables.
 */
#include "exercise/ExerciseRun.h"

#include "core/NumberText.h"
#include "core/Platform.h"

namespace quillaro {

ExerciseRun::ExerciseRun(bool chooseTables)
    : m_phase(chooseTables ? RunState::ChoosingTables : RunState::Answering)
{
}

void ExerciseRun::start()
{
    m_helpCount = 0;
    m_phase = RunState::Answering;
}

int ExerciseRun::pointsForRightAnswer() const
{
    return m_helpCount == 0 ? kPointsFirstAnswer : kPointsAfterHelp;
}

Outcome ExerciseRun::validate(bool right)
{
    // m_endedNow describes only this call, so it is cleared before anything else.
    m_endedNow = false;
    Outcome outcome;
    if (right) {
        m_points += pointsForRightAnswer();
        m_phase = RunState::Right;
        outcome = Outcome::Right;
    } else if (m_helpCount == 0) {
        m_phase = RunState::WaitingForHelp;
        return Outcome::FirstWrong; // the run never ends on a first wrong answer
    } else {
        m_phase = RunState::WaitingForCorrection;
        outcome = Outcome::WrongAfterHelp;
    }
    // The !m_over test makes endedRun() true for one validation only: a right answer on product 5
    // sets both flags, and a later validate leaves m_endedNow false.
    if (isLastProduct() && !m_over) {
        m_over = true;
        m_endedNow = true;
    }
    return outcome;
}

void ExerciseRun::takeHelp()
{
    m_helpCount = 1;
    m_phase = RunState::Answering;
}

void ExerciseRun::correct()
{
    m_phase = RunState::Corrected;
}

void ExerciseRun::next()
{
    // The product number stops at kProducts, so isLastProduct() stays true once product 5 is
    // reached.
    if (m_product < kProducts)
        ++m_product;
    m_helpCount = 0;
    m_endedNow = false;
    m_phase = RunState::Answering;
}

TimerStep ExerciseRun::bravoTick()
{
    ++m_bravoTicks;
    // The count starts from 1 and is never reset: ticks 1 to 3 give Show, the fourth and any later
    // tick give Close.
    return m_bravoTicks <= kBravoLastShowTick ? TimerStep::Show : TimerStep::Close;
}

TimerStep ExerciseRun::finTick()
{
    ++m_finTicks;
    return m_finTicks <= kFinLastShowTick ? TimerStep::Show : TimerStep::Close;
}

QString tablesCaption(const TableSelection &tables)
{
    QString caption = QStringLiteral("Tables : ");
    for (int t = 1; t <= 9; ++t) {
        if (tables.has(t))
            caption += spaced(t) + QLatin1Char(' ');
    }
    return caption;
}

int drawTableFactor(Rng &rng, const TableSelection &tables, int range)
{
    // Without a chosen table the redraw loop below could never stop, so 0 is returned instead.
    if (!tables.any())
        return 0;
    int t = rng.draw(range, 1);
    while (!tables.has(t))
        t = rng.draw(range, 1);
    return t;
}

} // namespace quillaro
