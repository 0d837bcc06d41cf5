#pragma once
#include <QString>

namespace quillaro {

// The plain form of a number: its decimal digits alone ("7", "-3").
QString plain(long long n);
// The spaced form: one blank before a number that is not negative (" 7"),
// the minus sign otherwise ("-3").
QString spaced(long long n);

// The number an answer text starts with. Blanks, tabs and line ends (LF,
// CR) are ignored anywhere; an optional sign, digits, a full stop with decimals and
// an exponent (E or D) are read, or &H / &O hexadecimal and octal; reading
// stops at the first other character; no number reads 0. Never throws,
// overflows or hangs; a huge value reads as a large (or infinite) double.
double cellValue(const QString &text);

} // namespace quillaro
