#pragma once
// One result line of a pupil's results file: written by formatResultLine(),
// read back by readResultLine(), the one reader every reader of results
// files goes through (the stream that finds whole records, the pupil
// viewer, the class overview and the export).

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace quillaro {

constexpr int kLevelCount = 14;
// The score from which a run counts as passed (the celebration's threshold).
constexpr int kPassScore = 90;

// One flag per table 1..9; slots 0 and 10 exist and are never set.
struct TableSelection
{
    std::array<bool, 11> chosen{};
    bool has(int table) const { return table >= 0 && table <= 10 && chosen[size_t(table)]; }
    bool any() const;
};

struct ResultRecord
{
    int level = 0;          // 1..14
    int score = 0;          // 0..100
    QDate date;
    TableSelection tables;  // levels 3..14; levels 1 and 2 write a fixed text
};

// Where the fields of a whole result line stand in its bytes.
struct ResultLineFields
{
    int level = 0;         // 1..14
    int score = 0;         // 0..100
    QDate date;            // a real date
    qsizetype dateAt = 0;  // "05/03/2007", ten bytes
    qsizetype tablesAt = 0;
};

// The fields of one result line, as they are written.
struct ResultEntry
{
    int level = 0;       // 1..14
    int score = 0;       // 0..100
    QDate date;
    QString dateText;    // "05/03/2007", as in the file
    QString tables;      // "2 3 7", "Toutes les tables"... (trimmed)
};

namespace ResultStore {
QString formatResultLine(const ResultRecord &record);
// The whole level number at column 4 of a result line ("" when none).
QString levelKey(const QString &line);
// Whether a line is a whole result line (see readResultLine()).
bool isResultLine(const QString &line);
} // namespace ResultStore

// The one reader of a result line (its Windows-1252 bytes, no line end).
// A whole record is exactly what formatResultLine() writes: three blanks, a
// level from 1 to 14, ten or eleven blanks, a score from 0 to 100, fourteen
// blanks, a real date dd/mm/yyyy, ten blanks, then "Toutes les tables",
// "Tables de 1 à 6" or tables from 1 to 9 each followed by one blank.
// Anything else (a line cut short, two half lines run together, NUL bytes,
// an impossible date...) is damage: nothing.
std::optional<ResultLineFields> readResultLine(QByteArrayView line);
// The fields of a whole record as texts.
ResultEntry resultEntry(QByteArrayView line, const ResultLineFields &fields);
// The same reader for a line already decoded: nothing for an empty or
// damaged line.
std::optional<ResultEntry> parseResultLine(const QString &line);

} // namespace quillaro
