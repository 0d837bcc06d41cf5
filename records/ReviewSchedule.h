#pragma once
// The products of two digits a pupil should review, spaced in time, worked
// out from the pupil's mistakes record (records/Mistakes.h), which stays the
// only record of them.
//
// Every product a x b with a and b from 2 to 9 that the record ever marked
// wrong has a box from 1 to 5, found by replaying the record in date order:
// a wrong answer puts the product in box 1; a right first answer on or
// after its due day moves it up one box (box 5 stays 5). A product is due
// on the day it entered its box in box 1, one day after in box 2, three in
// box 3, seven in box 4, twenty-one in box 5. A x b and b x a are one
// product; other products (a factor 0, 1 or 10 and more) are not followed.

#include "records/Mistakes.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace quillaro {

struct ReviewCard
{
    int a = 0;              // the smaller factor, 2..9
    int b = 0;              // the larger one
    int box = 1;            // 1..5
    QDateTime placed;       // the answer that put it in its box
    QDate due;

    bool operator==(const ReviewCard &other) const = default;
};

class ReviewSchedule
{
public:
    static constexpr int kLow = 2;
    static constexpr int kHigh = 9;
    static constexpr int kBoxes = 5;
    // The days a product waits in a box (1..5) after entering it.
    static int daysInBox(int box);

    // One line of the record, in any order: the replay sorts them by date.
    void add(const MistakeEntry &entry);
    // Every readable line of the pupil's record.
    static ReviewSchedule readPupil(const QString &pupilName);

    // Every product ever marked wrong, smaller factor first, in product order.
    QList<ReviewCard> cards() const;
    // The products due on `today`: lowest box first, then the longest in
    // their box; at most `limit` of them (all when negative).
    QList<ReviewCard> due(const QDate &today, int limit = -1) const;

private:
    struct Answer
    {
        QDateTime when;
        quint8 product;   // 10 * a + b
        bool right;
    };
    std::vector<Answer> m_answers;
};

} // namespace quillaro
