/*
 * Replays a pupil's mistakes record into boxes of spaced review for the products of two digits
 * from 2 to 9. add() turns each entry into timed answers: a wrong answer for each "table:AxB" code
 * it holds, and, when the entry was right at its first attempt, a right answer for each product it
 * asked. cards() sorts those answers by time and replays them into 100 slots, one per product,
 * keeping the slots a wrong answer ever placed in a box. due() filters cards() by date and orders
 * what is left. m_answers is the only state, so entries may be added in any order.
 */
#include "records/ReviewSchedule.h"

#include "records/MistakeSummary.h"

#include <algorithm>

namespace quillaro {

namespace {

bool followed(int a, int b)
{
    return a >= ReviewSchedule::kLow && a <= ReviewSchedule::kHigh && b >= ReviewSchedule::kLow
           && b <= ReviewSchedule::kHigh;
}

quint8 productIndex(int a, int b)
{
    // The smaller factor is the tens digit, so 3 x 7 and 7 x 3 both give 37; with digits up to 9
    // the index stays below 100.
    return quint8(10 * std::min(a, b) + std::max(a, b));
}

// The factors of a "table:AxB" code, or nothing: codes of other kinds, and
// products with a factor of more than one digit, are not followed.
std::optional<std::pair<int, int>> wrongProduct(const QString &code)
{
    static const QLatin1String prefix("table:");
    // Only codes of exactly three characters after the prefix pass, such as "table:7x3";
    // "table:12x3" fails on its size.
    if (code.size() != prefix.size() + 3 || !code.startsWith(prefix) || code.at(prefix.size() + 1) != QLatin1Char('x'))
        return std::nullopt;
    // digitValue() gives -1 for a character that is not a digit, which followed() rejects.
    const int a = code.at(prefix.size()).digitValue();
    const int b = code.at(prefix.size() + 2).digitValue();
    if (!followed(a, b))
        return std::nullopt;
    return std::pair{a, b};
}

} // namespace

int ReviewSchedule::daysInBox(int box)
{
    static constexpr int days[kBoxes + 1] = {0, 0, 1, 3, 7, 21};
    // The box is clamped to 1..5, so slot 0 is never read; box 3 waits 3 days, box 5 waits 21.
    return days[std::clamp(box, 1, kBoxes)];
}

void ReviewSchedule::add(const MistakeEntry &entry)
{
    for (const QString &code : entry.codes)
        if (const auto product = wrongProduct(code))
            m_answers.push_back({entry.when, productIndex(product->first, product->second), false});
    // A right answer moves a product up only when it was the first answer:
    // one given after the help leant on it.
    if (!entry.right || entry.attempt != 1)
        return;
    for (const auto &[a, b] : MistakeSummary::productsAsked(entry))
        if (followed(a, b))
            m_answers.push_back({entry.when, productIndex(a, b), true});
}

ReviewSchedule ReviewSchedule::readPupil(const QString &pupilName)
{
    ReviewSchedule schedule;
    MistakeStore::forEachEntry(pupilName, [&schedule](const MistakeEntry &entry) { schedule.add(entry); });
    return schedule;
}

QList<ReviewCard> ReviewSchedule::cards() const
{
    // The sort works on a copy so cards() can stay const; stable_sort keeps answers with equal
    // times in the order add() pushed them, so an entry's wrong answers are replayed before its
    // right ones.
    std::vector<Answer> answers = m_answers;
    std::stable_sort(answers.begin(), answers.end(),
                     [](const Answer &x, const Answer &y) { return x.when < y.when; });
    // The default box of ReviewCard is 1, so every slot is set to 0 here, meaning no wrong answer
    // has placed it yet.
    std::array<ReviewCard, 100> cards{};
    for (ReviewCard &card : cards)
        card.box = 0; // not followed yet
    for (const Answer &answer : answers) {
        ReviewCard &card = cards[answer.product];
        if (!answer.right) {
            card.box = 1;
            card.placed = answer.when;
        } else if (card.box > 0 && answer.when.date() >= card.due) {
            card.box = std::min(card.box + 1, int(kBoxes));
            card.placed = answer.when;
        } else {
            // An early right answer changes nothing, not even the due day.
            continue;
        }
        card.due = card.placed.date().addDays(daysInBox(card.box));
    }
    QList<ReviewCard> followedCards;
    for (int i = 0; i < 100; ++i) {
        if (cards[size_t(i)].box == 0)
            continue;
        ReviewCard card = cards[size_t(i)];
        // Since the index is 10 * smaller + larger, i / 10 is the smaller factor.
        card.a = i / 10;
        card.b = i % 10;
        followedCards << card;
    }
    return followedCards;
}

QList<ReviewCard> ReviewSchedule::due(const QDate &today, int limit) const
{
    QList<ReviewCard> due = cards();
    due.removeIf([&today](const ReviewCard &card) { return card.due > today; });
    std::stable_sort(due.begin(), due.end(), [](const ReviewCard &x, const ReviewCard &y) {
        if (x.box != y.box)
            return x.box < y.box;
        return x.placed < y.placed;
    });
    // A negative limit keeps every due card.
    if (limit >= 0 && due.size() > limit)
        due.resize(limit);
    return due;
}

} // namespace quillaro
