#pragma once
// Reading a list of pupils made elsewhere: the pupil list a school's
// administration software exports, a spreadsheet saved as CSV, or a plain
// text with one name per line. Works on bytes, so that any content can be
// handed to it without a file.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillaro {

// A pupil list file bigger than this is not read: a class's list, even a
// whole school's export with many columns, is far smaller.
constexpr qint64 kLargestPupilListFile = 1024 * 1024;

struct PupilListReading
{
    // The names found, in file order, surrounding blanks dropped, blank ones
    // left out; each name is kept even when it cannot be used (see below).
    QStringList names;
    // Why the content cannot be read as a list of names at all (a
    // spreadsheet's own file, binary data), in French; empty otherwise.
    QString problem;
};

// The text is UTF-8 (with or without byte-order mark), UTF-16 with its
// byte-order mark, or else Windows-1252.
//
// When one of the first lines is a header holding a "Nom" column and a
// "Prénom" column (any case, accents or not, other columns ignored), the
// text is read as CSV with the separator ";", tab or "," that gives such a
// header (quoted fields as CSV allows, a quote doubled inside them, line
// ends inside them too): each line after the header gives "Prénom Nom".
// Otherwise every line is one name.
PupilListReading readPupilList(QByteArrayView bytes);

// A name found, and why it cannot be added to the class (empty when it can).
struct ImportCandidate
{
    QString name;
    QString refusal;
};

// Judges each name found against the class's list as it is: a name the
// list already holds, a second occurrence in the file, a name that the
// name rules refuse or that is too long is refused, with the reason.
QList<ImportCandidate> judgeImportedNames(const QStringList &found, const QStringList &classNames);

} // namespace quillaro
