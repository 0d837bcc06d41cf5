#pragma once
// Pieces of the printed reports that need no printer.

#include <QString>
#include <optional>

namespace quillaro::Reports {

// The heading line over the columns of the result lines (140 characters).
QString headingLine();

// The level that an answer to "Tapez le niveau choisi" asks for: the whole
// number the answer starts with ("04" and "4.0" are 4), from 1 to 14;
// nothing for any other answer.
std::optional<int> levelAnswer(const QString &answer);

// The title of a level in the class report, for levels 1 to 14.
QString levelTitle(int level);

} // namespace quillaro::Reports
