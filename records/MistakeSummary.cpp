#include "records/MistakeSummary.h"

#include <algorithm>
#include <set>

namespace quillaro {

namespace {

// The digits of a number written in the record ("32,54" reads 3254),
// units first.
QList<int> digitsOf(const QString &number)
{
    QList<int> digits;
    for (qsizetype i = number.size() - 1; i >= 0; --i)
        if (number.at(i).isDigit())
            digits << number.at(i).digitValue();
    return digits;
}

bool hasPartials(int level)
{
    return level == 5 || level == 7 || (level >= 10 && level <= 14);
}

QString timesText(int a, int b)
{
    return QStringLiteral("%1 × %2").arg(a).arg(b);
}

} // namespace

MistakeSummary::MistakeSummary(const QDateTime &since) : m_since(since) {}

ProductTally &MistakeSummary::tally(int a, int b)
{
    return m_products[size_t(10 * std::min(a, b) + std::max(a, b))];
}

const ProductTally &MistakeSummary::product(int a, int b) const
{
    return m_products[size_t(10 * std::min(a, b) + std::max(a, b))];
}

QList<std::pair<int, int>> MistakeSummary::productsAsked(const MistakeEntry &entry)
{
    std::set<std::pair<int, int>> pairs;
    const QStringList factors = entry.product.split(QLatin1Char('x'));
    if (factors.size() != 2)
        return {};
    const int level = entry.levelNumber();
    if (level == 1 || level == 2)
        return {};
    QList<int> top = digitsOf(factors[0]);
    const QList<int> bottom = digitsOf(factors[1]);
    // Level 6 multiplies the tens digit; its units digit is the 0 of the tens.
    if (level == 6 && top.size() == 2)
        top.removeFirst();
    for (int a : top)
        for (int b : bottom)
            pairs.insert({std::min(a, b), std::max(a, b)});
    return QList<std::pair<int, int>>(pairs.begin(), pairs.end());
}

void MistakeSummary::add(const MistakeEntry &entry, const QString &pupil)
{
    if (m_since.isValid() && entry.when < m_since)
        return;
    ++m_entries;

    std::set<std::pair<int, int>> wrong;
    for (const QString &code : entry.codes)
        if (code.startsWith(QLatin1String("table:")) && code.size() == 9)
            wrong.insert({code.at(6).digitValue(), code.at(8).digitValue()});
    QList<std::pair<int, int>> asked = productsAsked(entry);
    for (const auto &p : wrong)
        if (!asked.contains(p))
            asked << p;
    for (const auto &[a, b] : asked) {
        ProductTally &t = tally(a, b);
        ++t.asked;
        if (wrong.count({a, b})) {
            ++t.wrong;
            if (!pupil.isEmpty())
                ++t.pupilsWrong[pupil];
        }
    }

    const int level = entry.levelNumber();
    const int topDigits = int(digitsOf(entry.product.section(QLatin1Char('x'), 0, 0)).size());
    const auto count = [&](MistakeStep s, bool possible, const char *code) {
        if (!possible)
            return;
        StepTally &t = m_steps[size_t(s)];
        ++t.of;
        if (entry.codes.contains(QLatin1String(code)))
            ++t.wrong;
    };
    const bool carries = level >= 8;
    count(MistakeStep::CarryTens, carries && topDigits >= 2, "retenue:dizaines");
    count(MistakeStep::CarryHundreds, carries && topDigits >= 3, "retenue:centaines");
    count(MistakeStep::CarryThousands, carries && topDigits >= 4, "retenue:milliers");
    count(MistakeStep::Partial1, hasPartials(level), "partiel:1");
    count(MistakeStep::Partial2, hasPartials(level), "partiel:2");
    count(MistakeStep::Partial3, level == 13 || level == 14, "partiel:3");
    count(MistakeStep::Sum, hasPartials(level), "somme");
    count(MistakeStep::Comma, level == 14, "virgule");
    count(MistakeStep::Grid, level == 1 || level == 2, "quadrillage");
}

void MistakeSummary::addPupil(const QString &pupil, bool namePupil)
{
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
    static const char *const texts[kMistakeSteps] = {
        "Retenue oubliée dans les dizaines : %1 fois sur %2 produits à 2 chiffres",
        "Retenue oubliée dans les centaines : %1 fois sur %2 produits à 3 chiffres",
        "Retenue oubliée dans les milliers : %1 fois sur %2 produits à 4 chiffres",
        "Premier produit partiel faux : %1 fois sur %2",
        "Deuxième produit partiel faux : %1 fois sur %2",
        "Troisième produit partiel faux : %1 fois sur %2",
        "Addition des produits partiels fausse : %1 fois sur %2",
        "Virgule mal placée : %1 fois sur %2",
        "Quadrillage mal lu ou mal dessiné : %1 fois sur %2",
    };
    QStringList lines;
    int asked = 0, wrong = 0;
    for (int a = kLow; a <= kHigh; ++a)
        for (int b = a; b <= kHigh; ++b) {
            asked += product(a, b).asked;
            wrong += product(a, b).wrong;
        }
    if (asked > 0)
        lines << QStringLiteral("Produits des tables faux : %1 fois sur %2").arg(wrong).arg(asked);
    for (int i = 0; i < kMistakeSteps; ++i)
        if (m_steps[size_t(i)].of > 0)
            lines << QString::fromUtf8(texts[i]).arg(m_steps[size_t(i)].wrong).arg(m_steps[size_t(i)].of);
    return lines;
}

QList<std::pair<int, int>> MistakeSummary::worstOfTable(int table) const
{
    QList<std::pair<int, int>> wrong;
    for (int x = kLow; x <= kHigh; ++x)
        if (product(table, x).wrong > 0)
            wrong << std::pair{std::min(table, x), std::max(table, x)};
    std::stable_sort(wrong.begin(), wrong.end(), [this](const auto &p, const auto &q) {
        return product(p.first, p.second).wrong > product(q.first, q.second).wrong;
    });
    return wrong;
}

int MistakeSummary::practiceTable() const
{
    int best = 0, bestWrong = 0;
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
        const QList<std::pair<int, int>> worst = worstOfTable(table);
        if (worst.size() == 1)
            sentences << QStringLiteral("Revois la table de %1 : %2 est souvent faux.")
                             .arg(table)
                             .arg(timesText(worst[0].first, worst[0].second));
        else
            sentences << QStringLiteral("Revois la table de %1 : %2 et %3 sont souvent faux.")
                             .arg(table)
                             .arg(timesText(worst[0].first, worst[0].second),
                                  timesText(worst[1].first, worst[1].second));
    }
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
    };
    // The step that goes wrong most often, in proportion.
    int worst = -1;
    double worstRate = 0;
    for (int i = 0; i < kMistakeSteps; ++i) {
        const StepTally &s = m_steps[size_t(i)];
        if (s.wrong == 0)
            continue;
        const double rate = double(s.wrong) / s.of;
        if (rate > worstRate) {
            worst = i;
            worstRate = rate;
        }
    }
    if (worst >= 0)
        sentences << QString::fromUtf8(tips[worst]);
    if (!sentences.isEmpty())
        return sentences.join(QLatin1Char(' '));
    if (m_entries == 0)
        return QStringLiteral("Aucun exercice enregistré pendant cette période.");
    return QStringLiteral("Aucune erreur pendant cette période : bravo, continue comme ça !");
}

} // namespace quillaro
