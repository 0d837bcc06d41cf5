/*
 * Formats whole numbers as text, either plain or with a space before non-negative ones, and reads
 * a cell's trimmed text as a number.
 */
#include "app/NumberText.h"

namespace quillaro {

QString plain(long long n) { return QString::number(n); }
QString spaced(long long n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }
// Text that is not a number reads as 0.
double cellValue(const QString &text) { return text.trimmed().toDouble(); }

} // namespace quillaro
