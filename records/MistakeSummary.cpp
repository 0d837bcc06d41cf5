/*
 * Adds up the mistake records one line at a time: each line's product text is read into the digit
 * pairs it asked and the carries its columns had, and its error codes are split into wrong table
 * products and wrong steps. Products are tallied in 100 slots indexed 10 × smaller factor + larger
 * factor, shared by both factor orders; steps are tallied in slots ordered as MistakeStep. The
 * shade, tooltip, step lines, practice table and advice only read these tallies, so they reflect
 * every add() made so far. Lines dated before the period start are skipped before anything is
 * counted.
 */
#include "records/MistakeSummary.h"

#include <algorithm>
#include <iterator>

namespace quillaro {

namespace {

// Levels whose calculation has partial products, so the first and second partial products and
// their sum can go wrong there.
bool hasPartials(int level)
{
    return level == 5 || level == 7 || (level >= 10 && level <= 14);
}

QString timesText(int a, int b)
{
    return QStringLiteral("%1 × %2").arg(a).arg(b);
}

} // namespace

// The lines keep the wall-clock time they were written at (Qt::UTC spec);
// the start of the period is compared the same way.
MistakeSummary::MistakeSummary(const QDateTime &since)
    : m_since(since.isValid() ? QDateTime(since.date(), since.time(), Qt::UTC) : QDateTime())
{
}

ProductTally &MistakeSummary::tally(int a, int b)
{
    // Both orders share one slot, e.g. (8, 7) and (7, 8) both give 78; factors outside 0..9 fall
    // outside the 100 slots.
    return m_products[size_t(10 * std::min(a, b) + std::max(a, b))];
}

const ProductTally &MistakeSummary::product(int a, int b) const
{
    return m_products[size_t(10 * std::min(a, b) + std::max(a, b))];
}

namespace {

// The digits of the two factors of a line, units first, and the products
// of two digits it asked, as flags indexed 10 * smaller + larger.
struct Asked
{
    std::array<bool, 100> pairs{};
    // A carry arises into the multiplicand's tens, hundreds, thousands in
    // one of the rows of multiplications worked in columns (levels 8 to 14).
    std::array<bool, 3> carries{};
};

// Digits left of the first 'x' go into top and those right of it into bottom, each read from the
// end so units come first; non-digits are skipped and at most 16 digits are kept per side. A text
// without 'x' asks nothing.
Asked askedBy(const MistakeEntry &entry)
{
    Asked asked;
    const QString &product = entry.product;
    const qsizetype x = product.indexOf(QLatin1Char('x'));
    if (x < 0)
        return asked;
    int top[16];
    int bottom[16];
    int nTop = 0, nBottom = 0;
    for (qsizetype i = x - 1; i >= 0 && nTop < 16; --i)
        if (product.at(i).isDigit())
            top[nTop++] = product.at(i).digitValue();
    for (qsizetype i = product.size() - 1; i > x && nBottom < 16; --i)
        if (product.at(i).isDigit())
            bottom[nBottom++] = product.at(i).digitValue();
    const int level = entry.levelNumber();
    // These levels record no product or carry from their text.
    if (level == 1 || level == 2)
        return asked;
    if (level >= 8) {
        for (int j = 0; j < nBottom; ++j) {
            int carry = 0;
            // Works each row of the column multiplication, carrying from digit i into digit i + 1;
            // the top's last digit has nowhere to carry, so it is not counted. For 47 x 3: 7 × 3 =
            // 21 carries 2 into the tens, so carries[0] is set. Carries past the thousands are
            // ignored.
            for (int i = 0; i + 1 < nTop; ++i) {
                carry = (top[i] * bottom[j] + carry) / 10;
                if (carry > 0 && i < int(asked.carries.size()))
                    asked.carries[size_t(i)] = true;
            }
        }
    }
    // Level 6 multiplies the tens digit; its units digit is the 0 of the tens.
    const int first = level == 6 && nTop == 2 ? 1 : 0;
    // Every top digit meets every bottom digit; for 47 x 3 this marks 3 × 7 (slot 37) and 3 × 4
    // (slot 34). Zeros and ones are marked too.
    for (int i = first; i < nTop; ++i)
        for (int j = 0; j < nBottom; ++j)
            asked.pairs[size_t(10 * std::min(top[i], bottom[j]) + std::max(top[i], bottom[j]))] = true;
    return asked;
}

// The step a code names, or -1.
int stepOf(const QString &code)
{
    // The position of each code is its MistakeStep value, so this list and the enum must keep the
    // same order. A "table:10x…" code is longer than the 9 characters that add() reads as a table
    // product, so it reaches this function and maps to ByTen.
    static const char *const codes[] = {"retenue:dizaines", "retenue:centaines", "retenue:milliers",
                                        "partiel:1",        "partiel:2",         "partiel:3",
                                        "somme",            "virgule",           "quadrillage"};
    for (int i = 0; i < int(std::size(codes)); ++i)
        if (code == QLatin1String(codes[i]))
            return i;
    if (code.startsWith(QLatin1String("table:10x")))
        return int(MistakeStep::ByTen);
    return -1;
}

} // namespace

// Decodes each slot back into its factors, e.g. 78 gives (7, 8). Only the product text is read
// here, not the error codes.
QList<std::pair<int, int>> MistakeSummary::productsAsked(const MistakeEntry &entry)
{
    const Asked asked = askedBy(entry);
    QList<std::pair<int, int>> pairs;
    for (int i = 0; i < 100; ++i)
        if (asked.pairs[size_t(i)])
            pairs << std::pair{i / 10, i % 10};
    return pairs;
}

void MistakeSummary::add(const MistakeEntry &entry, const QString &pupil)
{
    // A line with a local time spec is given the same date and time under UTC, so wall-clock times
    // are compared, as in the constructor. Skipped lines do not count in entries().
    if (m_since.isValid()) {
        const QDateTime when = entry.when.timeSpec() == Qt::UTC
                                   ? entry.when
                                   : QDateTime(entry.when.date(), entry.when.time(), Qt::UTC);
        if (when < m_since)
            return;
    }
    ++m_entries;

    Asked asked = askedBy(entry);
    std::array<bool, 100> wrong{};
    std::array<bool, kMistakeSteps> stepWrong{};
    for (const QString &code : entry.codes) {
        // A code such as "table:7x8" names a wrong product: the characters at 6 and 8 are its
        // factors. That product also counts as asked, even when the text did not show it.
        if (code.size() == 9 && code.startsWith(QLatin1String("table:"))) {
            const int a = code.at(6).digitValue(), b = code.at(8).digitValue();
            if (a >= 0 && b >= 0) {
                const size_t i = size_t(10 * std::min(a, b) + std::max(a, b));
                wrong[i] = asked.pairs[i] = true;
            }
        } else if (const int step = stepOf(code); step >= 0) {
            stepWrong[size_t(step)] = true;
        }
    }
    // Each product counts at most once per line, both as asked and as wrong; the pupil is credited
    // only when a name is given.
    for (size_t i = 0; i < 100; ++i) {
        if (!asked.pairs[i])
            continue;
        ProductTally &t = m_products[i];
        ++t.asked;
        if (wrong[i]) {
            ++t.wrong;
            if (!pupil.isEmpty())
                ++t.pupilsWrong[pupil];
        }
    }

    const int level = entry.levelNumber();
    const bool partials = hasPartials(level);
    // A carry step counts where the calculation had that carry (or where
    // the record says it went wrong).
    const bool possible[kMistakeSteps] = {asked.carries[0] || stepWrong[0],
                                          asked.carries[1] || stepWrong[1],
                                          asked.carries[2] || stepWrong[2],
                                          partials,
                                          partials,
                                          level == 13 || level == 14,
                                          partials,
                                          level == 14,
                                          level == 1 || level == 2,
                                          entry.isDrill() && entry.product.startsWith(QLatin1String("10x"))};
    // A step counts only where it was possible. A wrong partial-product code on a level without
    // partial products is therefore dropped. For carries, a wrong code makes the step possible, so
    // wrong never exceeds of.
    for (int i = 0; i < kMistakeSteps; ++i) {
        if (!possible[i])
            continue;
        StepTally &t = m_steps[size_t(i)];
        ++t.of;
        if (stepWrong[size_t(i)])
            ++t.wrong;
    }
}

void MistakeSummary::addPupil(const QString &pupil, bool namePupil)
{
    // With namePupil false, an empty name is passed, so pupilsWrong stays empty.
    MistakeStore::forEachEntry(pupil, [&](const MistakeEntry &e) { add(e, namePupil ? pupil : QString()); });
}

ProductShade MistakeSummary::shade(int a, int b) const
{
    const ProductTally &t = product(a, b);
    if (t.asked == 0)
        return ProductShade::NeverAsked;
    if (t.wrong == 0)
        return ProductShade::NeverWrong;
    // Often: at least one time in two.
    return 2 * t.wrong >= t.asked ? ProductShade::OftenWrong : ProductShade::SometimesWrong;
}

QString MistakeSummary::toolTip(int a, int b) const
{
    const ProductTally &t = product(a, b);
    QString tip = QStringLiteral("%1 : faux %2 fois sur %3")
                      .arg(timesText(std::min(a, b), std::max(a, b)))
                      .arg(t.wrong)
                      .arg(t.asked);
    // Pupils appear in the map's key order, each with their count.
    if (!t.pupilsWrong.isEmpty()) {
        QStringList names;
        for (auto it = t.pupilsWrong.cbegin(); it != t.pupilsWrong.cend(); ++it)
            names << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value());
        tip += QLatin1Char('\n') + names.join(QStringLiteral(", "));
    }
    return tip;
}

QStringList MistakeSummary::stepLines() const
{
    static const char *const steps[kMistakeSteps] = {
        "Retenue des dizaines oubliée ou fausse", "Retenue des centaines oubliée ou fausse",
        "Retenue des milliers oubliée ou fausse", "Premier produit partiel faux",
        "Deuxième produit partiel faux",          "Troisième produit partiel faux",
        "Addition des produits partiels fausse",  "Virgule mal placée",
        "Quadrillage mal lu ou mal dessiné",      "Produits par 10 faux",
    };
    // The singular is used only when of is 1.
    const auto count = [](int wrong, int of, const QString &one, const QString &many) -> QString {
        return QStringLiteral(" : %1 fois sur %2 ").arg(wrong).arg(of) + (of == 1 ? one : many);
    };
    QStringList lines;
    int asked = 0, wrong = 0;
    // Only the grid's factors 2..9 are summed, each unordered pair once because b starts at a.
    // Pairs with 0 or 1 are left out of this line.
    for (int a = kLow; a <= kHigh; ++a)
        for (int b = a; b <= kHigh; ++b) {
            asked += product(a, b).asked;
            wrong += product(a, b).wrong;
        }
    if (asked > 0)
        lines << QStringLiteral("Produits des tables faux")
                     + count(wrong, asked, QStringLiteral("produit demandé"), QStringLiteral("produits demandés"));
    for (int i = 0; i < kMistakeSteps; ++i) {
        const StepTally &t = m_steps[size_t(i)];
        if (t.of == 0)
            continue;
        // A carry is counted where the calculation had one.
        const bool carry = i <= int(MistakeStep::CarryThousands);
        lines << QString::fromUtf8(steps[i])
                     + count(t.wrong, t.of,
                             carry ? QStringLiteral("réponse où il y en avait une") : QStringLiteral("réponse"),
                             carry ? QStringLiteral("réponses où il y en avait une") : QStringLiteral("réponses"));
    }
    return lines;
}

namespace {
// Whether `a` went wrong more often than `b`: in proportion first, then
// in number. Both have gone wrong at least once.
bool moreOftenWrong(int wrongA, int ofA, int wrongB, int ofB)
{
    // Compares wrongA/ofA with wrongB/ofB by cross-multiplying in 64 bits, with no division. For
    // 2/3 against 3/5, 10 > 9, so a comes first. For 2/4 against 1/2, the products are equal, so
    // the larger wrong count, 2, wins.
    const qint64 lhs = qint64(wrongA) * ofB, rhs = qint64(wrongB) * ofA;
    return lhs != rhs ? lhs > rhs : wrongA > wrongB;
}
} // namespace

QList<std::pair<int, int>> MistakeSummary::worstOfTable(int table) const
{
    QList<std::pair<int, int>> wrong;
    // Includes the square table × table. stable_sort keeps ties in ascending order of the other
    // factor.
    for (int x = kLow; x <= kHigh; ++x)
        if (product(table, x).wrong > 0)
            wrong << std::pair{std::min(table, x), std::max(table, x)};
    std::stable_sort(wrong.begin(), wrong.end(), [this](const auto &p, const auto &q) {
        const ProductTally &a = product(p.first, p.second), &b = product(q.first, q.second);
        return moreOftenWrong(a.wrong, a.asked, b.wrong, b.asked);
    });
    return wrong;
}

int MistakeSummary::practiceTable() const
{
    int best = 0, bestWrong = 0;
    // A product such as 7 × 8 counts for both table 7 and table 8. Only a strictly larger total
    // replaces the best, so ties keep the lowest table and 0 means nothing went wrong.
    for (int t = kLow; t <= kHigh; ++t) {
        int wrong = 0;
        for (int x = kLow; x <= kHigh; ++x)
            wrong += product(t, x).wrong;
        if (wrong > bestWrong) {
            best = t;
            bestWrong = wrong;
        }
    }
    return best;
}

QString MistakeSummary::advice() const
{
    QStringList sentences;
    if (const int table = practiceTable()) {
        // The two products of the table most often wrong, told in the
        // words of the grid's colours.
        QStringList often, sometimes;
        // At most the two worst products are taken, each grouped by its grid shade.
        for (const auto &[a, b] : worstOfTable(table).mid(0, 2))
            (shade(a, b) == ProductShade::OftenWrong ? often : sometimes) << timesText(a, b);
        const auto said = [](const QStringList &products, const QString &how) -> QString {
            return products.join(QStringLiteral(" et "))
                   + (products.size() > 1 ? QStringLiteral(" sont ") : QStringLiteral(" est ")) + how;
        };
        QStringList parts;
        if (!often.isEmpty())
            parts << said(often, QStringLiteral("souvent faux"));
        if (!sometimes.isEmpty())
            parts << said(sometimes, QStringLiteral("parfois faux"));
        // For example: "Revois la table de 7 : 7 × 8 est souvent faux et 6 × 7 est parfois faux."
        sentences << QStringLiteral("Revois la table de %1 : %2.").arg(table).arg(parts.join(QStringLiteral(" et ")));
    }
    // Ordered as MistakeStep, so index i gives the tip for step i.
    static const char *const tips[kMistakeSteps] = {
        "Pense à ajouter la retenue dans les dizaines.",
        "Pense à ajouter la retenue dans les centaines.",
        "Pense à ajouter la retenue dans les milliers.",
        "Vérifie tes produits partiels, chiffre par chiffre.",
        "Vérifie tes produits partiels, chiffre par chiffre.",
        "Vérifie tes produits partiels, chiffre par chiffre.",
        "Vérifie l'addition des produits partiels, colonne par colonne.",
        "Compte les chiffres après la virgule pour bien la placer.",
        "Compte bien les lignes et les colonnes du quadrillage.",
        "Pour multiplier par 10, écris un 0 à droite du nombre.",
    };
    // The step that goes wrong most often: in proportion, then in number.
    int worst = -1;
    // Only a strictly worse step replaces the current one, so ties keep the earlier step.
    for (int i = 0; i < kMistakeSteps; ++i) {
        const StepTally &s = m_steps[size_t(i)];
        if (s.wrong > 0
            && (worst < 0 || moreOftenWrong(s.wrong, s.of, m_steps[size_t(worst)].wrong, m_steps[size_t(worst)].of)))
            worst = i;
    }
    if (worst >= 0)
        sentences << QString::fromUtf8(tips[worst]);
    if (!sentences.isEmpty())
        return sentences.join(QLatin1Char(' '));
    // Without advice, the message depends on whether any line fell within the period.
    if (m_entries == 0)
        return QStringLiteral("Aucun exercice enregistré pendant cette période.");
    return QStringLiteral("Aucune erreur pendant cette période : bravo, continue comme ça !");
}

} // namespace quillaro
