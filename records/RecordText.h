#pragma once
// The text of the record files: Windows-1252 bytes with CR LF line ends,
// read back whatever line ends a file holds, and rewritten in one step.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QFile;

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

// The whole text of a file; empty when it is missing or cannot be read.
QString readText(const QString &path);
QStringList readLines(const QString &path);

// Replaces the file with these lines in one step: either the new content is
// all there, or the old file is left as it was. The caller holds the lock.
bool writeLinesAtomically(const QString &path, const QStringList &lines);

// Has the bytes written to the file on the disk (or on the file server).
bool syncToDisk(QFile &file);

} // namespace quillaro::RecordText
