#pragma once
// The text of the record files: Windows-1252 bytes with CR LF line ends,
// read back whatever line ends a file holds, and rewritten in one step.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QStringList>

namespace quillaro::RecordText {

inline constexpr const char *codePage = "windows-1252";

QByteArray encode(const QString &text);
QString decode(QByteArrayView bytes);
// The first character of the text that Windows-1252 cannot hold (a whole
// surrogate pair when it is one), or an empty text.
QString firstUnencodable(const QString &text);

// Splits on CR LF, LF or a lone CR; a final line end does not start another
// line, and a last line without one is kept.
QStringList splitLines(const QString &text);
// The lines of these bytes, decoded.
QStringList linesOf(QByteArrayView bytes);
// The lines, each followed by CR LF, encoded.
QByteArray linesText(const QStringList &lines);

// Whether the character is one of the digits 0 to 9 (and no other digit).
inline bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
// The whole number the digits text[from, from + count) write, or -1 when
// one of them is not a digit; the fields of the record files are read so.
int digitsValue(QStringView text, qsizetype from, qsizetype count);

// The whole text of a file as the file server holds it now (see
// ServerView); empty when it is missing or cannot be read.
QString readText(const QString &path);

// The lines of a file read under its lock, to be changed and written back
// (none when there is no file). Failed: the file is there but could not be
// read whole, and nothing must be written.
enum class ReadOutcome { Read, Missing, Failed };
ReadOutcome readLinesToChange(const QString &path, QStringList *lines);

// Replaces the file with these lines in one step: either the new content is
// all there, or the old file is left as it was. The caller holds the lock.
// The new content is first written whole, and on the disk, to a temporary
// file beside it, "<file>" + temporaryInfix + temporaryRandomLength random
// letters and digits; the temporary files that rewrites killed midway left
// there are removed first.
bool writeLinesAtomically(const QString &path, const QStringList &lines);
inline constexpr char temporaryInfix[] = ".nouveau-";
inline constexpr int temporaryRandomLength = 6;

} // namespace quillaro::RecordText
