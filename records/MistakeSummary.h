#pragma once
// What the mistakes records of one pupil or of a class add up to: how often
// each product of two digits was asked and wrong, how often each step of a
// calculation went wrong, the advice drawn from them and the table to
// practise. Plain data, for the difficulties windows and their tests.

#include "records/Mistakes.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

namespace quillaro {

struct ProductTally
{
    int asked = 0;
    int wrong = 0;
    QMap<QString, int> pupilsWrong; // pupil -> times wrong (class view)
};

enum class ProductShade { NeverAsked, NeverWrong, SometimesWrong, OftenWrong };

// The steps of a calculation that the record follows, in the order shown.
enum class MistakeStep {
    CarryTens,
    CarryHundreds,
    CarryThousands,
    Partial1,
    Partial2,
    Partial3,
    Sum,
    Comma,
    Grid,
    ByTen // the drill's last row, 10 x t (outside the grid of 2 .. 9)
};
constexpr int kMistakeSteps = 10;

struct StepTally
{
    int wrong = 0;
    // Validations where the step could go wrong: for a carry, those whose
    // calculation had that carry.
    int of = 0;
};

class MistakeSummary
{
public:
    static constexpr int kLow = 2;  // the grid's factors: 2 .. 9
    static constexpr int kHigh = 9;

    // Only the lines dated at or after `since` count (an invalid date: all).
    explicit MistakeSummary(const QDateTime &since = QDateTime());

    // One line of a record; `pupil` names it in the class view.
    void add(const MistakeEntry &entry, const QString &pupil = QString());
    // Every readable line of the pupil's record.
    void addPupil(const QString &pupil, bool namePupil = false);

    int entries() const { return m_entries; }
    // Either order: product(7, 8) is product(8, 7). Factors 0..9.
    const ProductTally &product(int a, int b) const;
    ProductShade shade(int a, int b) const;
    // "7 × 8 : faux 3 fois sur 5" (smaller factor first), and in the class view the pupils
    // concerned on the next line.
    QString toolTip(int a, int b) const;

    const StepTally &step(MistakeStep s) const { return m_steps[size_t(s)]; }
    // "Retenue des centaines oubliée ou fausse : 4 fois sur 11 réponses où
    // il y en avait une"..., for the steps met in the period; each count
    // says what it counts.
    QStringList stepLines() const;
    // One or two sentences of advice: the practice table's products most
    // often wrong, said "souvent" or "parfois" as the grid colours them,
    // and the step most often wrong (in proportion, then in number).
    QString advice() const;
    // The table (2..9) with the most wrong products, 0 when none.
    int practiceTable() const;

    // The products of two digits a line asked, smaller factor first.
    static QList<std::pair<int, int>> productsAsked(const MistakeEntry &entry);

private:
    ProductTally &tally(int a, int b);
    // The products of the table, most often wrong first (in proportion,
    // then in number; wrong ones only).
    QList<std::pair<int, int>> worstOfTable(int table) const;

    QDateTime m_since;
    int m_entries = 0;
    std::array<ProductTally, 100> m_products{};
    std::array<StepTally, kMistakeSteps> m_steps{};
};

} // namespace quillaro
