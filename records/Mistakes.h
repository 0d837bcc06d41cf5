#pragma once
// The record of what each pupil gets wrong: "Diagnostic/<pupil>.csv", one
// line per validation (level pages and the times-table drill), beside the
// results files. UTF-8 without byte-order mark, CR LF, a header line
// "date;niveau;produit;essai;juste;erreurs".
//
// Diagnosis is what a check found wrong in one answer. The level checks
// build it, the help a page gives is chosen from the same findings, and
// the codes written in the record are derived from it here.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <utility>

class QIODevice;

namespace quillaro {

struct Diagnosis
{
    bool right = true;
    // Wrong products of two one-digit numbers, smaller factor first (and
    // the drill's products by 10, as {factor, 10}).
    std::set<std::pair<int, int>> tables;
    // A carry left out (or another one added than the pupil's own work
    // gave) into the multiplicand's tens, hundreds, thousands (index 0..2).
    std::array<bool, 3> carries{};
    // The partial product of the first, second, third row is wrong.
    std::array<bool, 3> partials{};
    bool sum = false;   // the addition of the partial products is wrong
    bool comma = false; // the comma of the result is misplaced
    bool grid = false;  // levels 1 and 2: the grid read or drawn wrong

    static Diagnosis rightAnswer() { return {}; }
    static Diagnosis wrongAnswer()
    {
        Diagnosis d;
        d.right = false;
        return d;
    }
    void addTable(int a, int b);
    // place: 1 the tens, 2 the hundreds, 3 the thousands; others ignored.
    void addCarry(int place);

    // The codes in their stable order: "table:AxB" (sorted; a product by
    // 10 is "table:10xA"), then
    // "retenue:dizaines|centaines|milliers", "partiel:1..3", "somme",
    // "virgule", "quadrillage". Empty for a right answer.
    QStringList codes() const;
};

// One line of the record.
struct MistakeEntry
{
    QDateTime when;  // local date and time, to the second (read back as a
                     // wall-clock time in Qt::UTC, see MistakeStore::parseLine)
    QString level;   // "1".."14", or "table" for the drill
    QString product; // the factors as shown: "47x8", "3,25x47"
    int attempt = 1; // 1 first answer, 2 after the help
    bool right = true;
    QStringList codes;

    int levelNumber() const; // 1..14, 0 for the drill
    bool isDrill() const { return level == QLatin1String("table"); }
};

namespace MistakeStore {

// "Diagnostic"
QString folderName();
// "Diagnostic/<pupil>.csv", or an empty text when the name cannot be used
// (checked as for the results file, so no name can steer the path).
QString fileName(const QString &pupilName);
// "date;niveau;produit;essai;juste;erreurs"
QString header();

QString formatLine(const MistakeEntry &entry);
// Absent for the header and for any line that is not a whole record. The
// date comes back as the wall-clock time written, with the Qt::UTC spec.
std::optional<MistakeEntry> parseLine(const QString &line);

// Appends one line (with the header first when the file is new or empty),
// creating the folder when needed, in one write of the whole text. False,
// with a reason, when the name is refused or the write fails; a failed
// write leaves the file as it was.
bool append(const QString &pupilName, const MistakeEntry &entry, QString *error = nullptr);

// Calls `visit` with every record the device holds from where it stands,
// in order, skipping the header and damaged lines (a line without its line
// end, a line far too long, NUL bytes), reading it piece by piece.
void visitEntries(QIODevice &device, const std::function<void(const MistakeEntry &)> &visit);
// The same for the pupil's file. False when there is no file.
bool forEachEntry(const QString &pupilName, const std::function<void(const MistakeEntry &)> &visit);

bool exists(const QString &pupilName);
// True when no record file is left for the pupil (deleted, or none).
bool remove(const QString &pupilName);

} // namespace MistakeStore
} // namespace quillaro
