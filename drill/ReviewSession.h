#pragma once
// One session of "Produits à revoir" without its window: the due products
// asked one at a time (at most ten, in the order the schedule gives), a
// product answered wrong asked once more at the end, and the line each
// answer adds to the pupil's mistakes record (a drill line, so that the
// record stays the only state of the review).

#include "records/Mistakes.h"
#include "records/ReviewSchedule.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace quillaro {

class ReviewSession
{
public:
    static constexpr int kMostProducts = 10;

    enum class Step { Asking, Answered, Over };

    // The due products, most urgent first; only the first ten are asked.
    explicit ReviewSession(const QList<ReviewCard> &due);

    Step step() const { return m_step; }
    bool nothingDue() const { return m_queue.isEmpty(); }
    // The product asked now, smaller factor first: "7 × 8 = ?".
    int a() const;
    int b() const;
    QString questionText() const;
    // "Question 3 sur 11": the asked count grows when a wrong product comes back.
    int number() const { return int(m_index) + 1; }
    int count() const { return int(m_queue.size()); }

    // Checks the typed answer (blanks around it ignored) and gives the line
    // for the mistakes record; nothing when the answer is empty (the
    // question stays open) or no question is open.
    std::optional<MistakeEntry> answer(const QString &typed, const QDateTime &when);
    bool lastRight() const { return m_lastRight; }
    // "Juste : 7 × 8 = 56" or "Faux : 7 × 8 = 56".
    QString verdictText() const;
    // To the next question, or the end.
    void next();

    int rightAnswers() const { return m_right; }
    int answers() const { return m_answered; }

private:
    struct Question
    {
        int a;
        int b;
        bool again; // a wrong product asked once more
    };
    QList<Question> m_queue;
    qsizetype m_index = 0;
    Step m_step = Step::Over;
    bool m_lastRight = false;
    int m_right = 0;
    int m_answered = 0;
};

} // namespace quillaro
