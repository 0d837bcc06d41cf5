/*
 * Runs a review of due multiplication products. The constructor queues at most kMostProducts of
 * them. Each question then goes Asking, answer(), Answered, next(), and the session ends (Over)
 * when the queue is used up. Each answer yields a MistakeEntry to be logged.
 */
#include "drill/ReviewSession.h"

namespace quillaro {

ReviewSession::ReviewSession(const QList<ReviewCard> &due)
{
    for (const ReviewCard &card : due) {
        if (m_queue.size() == kMostProducts)
            break;
        m_queue << Question{card.a, card.b, false};
    }
    m_step = m_queue.isEmpty() ? Step::Over : Step::Asking;
}

int ReviewSession::a() const
{
    // Past the end of the queue (Over), the accessors give 0.
    return m_index < m_queue.size() ? m_queue[m_index].a : 0;
}

int ReviewSession::b() const
{
    return m_index < m_queue.size() ? m_queue[m_index].b : 0;
}

QString ReviewSession::questionText() const
{
    return QStringLiteral("%1 × %2 = ?").arg(a()).arg(b());
}

std::optional<MistakeEntry> ReviewSession::answer(const QString &typed, const QDateTime &when)
{
    const QString text = typed.trimmed();
    // Outside Asking, or when the field is blank, the answer is ignored: nothing is logged and the
    // step stays.
    if (m_step != Step::Asking || text.isEmpty())
        return std::nullopt;
    const Question question = m_queue[m_index];
    // Compared as text after trimming: for 7 × 8, "56" is right and "056" is wrong.
    m_lastRight = text == QString::number(question.a * question.b);
    ++m_answered;
    Diagnosis found = Diagnosis::rightAnswer();
    if (m_lastRight) {
        ++m_right;
    } else {
        found = Diagnosis::wrongAnswer();
        found.addTable(question.a, question.b);
        // A first wrong answer queues the product once more at the end; a second wrong answer does
        // not.
        if (!question.again)
            m_queue << Question{question.a, question.b, true};
    }
    m_step = Step::Answered;

    MistakeEntry entry;
    entry.when = when;
    entry.level = QStringLiteral("table");
    entry.product = QStringLiteral("%1x%2").arg(question.a).arg(question.b);
    entry.attempt = 1;
    entry.right = found.right;
    entry.codes = found.codes();
    return entry;
}

QString ReviewSession::verdictText() const
{
    if (m_step != Step::Answered)
        return {};
    // a() and b() still name the answered question, since m_index moves only in next().
    return (m_lastRight ? QStringLiteral("Juste : ") : QStringLiteral("Faux : "))
           + QStringLiteral("%1 × %2 = %3").arg(a()).arg(b()).arg(a() * b());
}

void ReviewSession::next()
{
    if (m_step != Step::Answered)
        return;
    ++m_index;
    m_step = m_index < m_queue.size() ? Step::Asking : Step::Over;
}

} // namespace quillaro
