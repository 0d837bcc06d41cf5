// The reader of a mistakes record on any bytes, and the sums the
// difficulties views make of it. Besides no crash, hang or undefined
// behaviour:
// - the reader gives, whatever short pieces the device hands out, exactly
//   the whole lines (ended by LF) that read as a record, in order;
// - every record read has a real date, a level 1..14 or the drill, a
//   product of digits, an attempt 1 or 2, known codes and none when
//   right, and a line written from it reads back the same;
// - the sums count each record once (or only those of the period), never
//   more wrong than asked for a product or a step, name the pupils as
//   often as the products went wrong, and choose a table from 2 to 9.

#include "records/MistakeSummary.h"
#include "records/Mistakes.h"
#include "FuzzSupport.h"


using namespace quillaro;
using fuzzing::require;

namespace {

// No line shorter than this is too long for the reader.
constexpr qsizetype kShortLine = 4000;

QList<MistakeEntry> read(QIODevice &device)
{
    QList<MistakeEntry> entries;
    MistakeStore::visitEntries(device, [&entries](const MistakeEntry &e) { entries.append(e); });
    return entries;
}

bool same(const MistakeEntry &a, const MistakeEntry &b)
{
    return a.when == b.when && a.level == b.level && a.product == b.product && a.attempt == b.attempt
           && a.right == b.right && a.codes == b.codes;
}

bool same(const QList<MistakeEntry> &a, const QList<MistakeEntry> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!same(a.at(i), b.at(i)))
            return false;
    return true;
}

// The records of the whole lines, read one by one; absent when a line is
// long enough for the reader to cut it.
std::optional<QList<MistakeEntry>> plainReading(QByteArrayView bytes)
{
    QList<MistakeEntry> entries;
    qsizetype start = 0;
    for (qsizetype lf = bytes.indexOf('\n'); lf >= 0; start = lf + 1, lf = bytes.indexOf('\n', start)) {
        QByteArrayView line = bytes.sliced(start, lf - start);
        if (line.size() >= kShortLine)
            return std::nullopt;
        while (line.endsWith('\r'))
            line.chop(1);
        if (line.contains('\0'))
            continue;
        if (const auto entry = MistakeStore::parseLine(QString::fromUtf8(line)))
            entries.append(*entry);
    }
    if (bytes.size() - start >= kShortLine)
        return std::nullopt;
    return entries;
}

void checkEntry(const MistakeEntry &e)
{
    require(e.when.isValid() && e.when.timeSpec() == Qt::UTC && e.when.date().year() >= 1, "a real date");
    require(e.isDrill() ? e.levelNumber() == 0 : (e.levelNumber() >= 1 && e.levelNumber() <= 14),
            "a level 1..14 or the drill");
    require(e.product.count(QLatin1Char('x')) == 1, "a product of two numbers");
    require(e.attempt == 1 || e.attempt == 2, "a first or second attempt");
    require(!e.right || e.codes.isEmpty(), "a right answer has no code");
    const auto again = MistakeStore::parseLine(MistakeStore::formatLine(e));
    require(again && same(*again, e), "a line written from a record reads back the same");
    for (const auto &[a, b] : MistakeSummary::productsAsked(e))
        require(0 <= a && a <= b && b <= 9, "the products asked are of two digits");
}

void checkSums(const QList<MistakeEntry> &entries, const QDateTime &since)
{
    MistakeSummary summary(since);
    const QString pupil = QStringLiteral("Léa");
    int counted = 0;
    for (const MistakeEntry &e : entries) {
        summary.add(e, pupil);
        if (!since.isValid() || e.when >= QDateTime(since.date(), since.time(), Qt::UTC))
            ++counted;
    }
    require(summary.entries() == counted, "each record of the period counts once");
    for (int a = 0; a <= 9; ++a) {
        for (int b = a; b <= 9; ++b) {
            const ProductTally &t = summary.product(a, b);
            require(&t == &summary.product(b, a), "a product is the same either way");
            require(0 <= t.wrong && t.wrong <= t.asked && t.asked <= counted, "never more wrong than asked");
            require(t.pupilsWrong.value(pupil) == t.wrong && t.pupilsWrong.size() <= 1,
                    "the pupil is named as often as wrong");
            require((summary.shade(a, b) == ProductShade::NeverAsked) == (t.asked == 0), "the shade of a product");
        }
    }
    for (int s = 0; s < kMistakeSteps; ++s) {
        const StepTally &t = summary.step(MistakeStep(s));
        require(0 <= t.wrong && t.wrong <= t.of && t.of <= counted, "never more wrong than possible");
    }
    const int table = summary.practiceTable();
    require(table == 0 || (table >= MistakeSummary::kLow && table <= MistakeSummary::kHigh), "a table to practise");
    require(!summary.advice().isEmpty(), "always some advice");
    summary.stepLines();
    summary.toolTip(7, 8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzzing::bytesOf(data, size);
    fuzzing::Draw draw(bytes);

    fuzzing::WholeDevice whole(bytes);
    const QList<MistakeEntry> entries = read(whole);
    if (const auto expected = plainReading(bytes))
        require(same(entries, *expected), "the reader gives the records of the whole lines");
    // The reading in pieces on an input in eight, chosen by its bytes: a
    // line reader's pieces are single bytes, the costliest reading there is.
    if (draw.next(8) == 0) {
        fuzzing::PiecewiseDevice pieces(bytes, draw);
        require(same(read(pieces), entries), "short reads change nothing");
    }

    for (const MistakeEntry &e : entries)
        checkEntry(e);
    // The sums of every record, or of a period starting at one of the
    // records' times.
    QDateTime since;
    if (!entries.isEmpty() && draw.next(2) == 0) {
        const QDateTime at = entries.at(qsizetype(draw.next(uint32_t(entries.size())))).when;
        since = QDateTime(at.date(), at.time());
    }
    checkSums(entries, since);
    return 0;
}
