#pragma once
// The text of a file meant for a spreadsheet.
//
// The fields are separated by ";" and the lines end with CR LF; the file is
// UTF-8 with a byte-order mark, so that LibreOffice Calc and Excel read the
// accents right. A name may hold anything a teacher typed, so a text field
// is written so that it stays one cell whatever the importer takes for a
// separator, and never becomes a formula:
// - a field holding ";", ",", a double quote, a tab, CR or LF is put in
//   double quotes, its own double quotes doubled;
// - a field starting with "=", "+", "-", "@", a tab or CR gets an
//   apostrophe in front, as spreadsheets document for text that must not
//   be read as a formula.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillaro {

// A text field as the file holds it. Other fields (numbers, dates the
// program wrote) go through it unchanged.
QString csvField(const QString &text);
// One line: the fields, each through csvField(), between ";", then CR LF.
QString csvLine(const QStringList &fields);
// The bytes of the file: a byte-order mark, then the text in UTF-8.
QByteArray csvBytes(const QString &text);

} // namespace quillaro
