/*
 * Turns the bytes of an imported pupil list into names, then judges those names against a class.
 * readPupilList refuses spreadsheet archives and text holding a NUL character, decodes the rest,
 * and tries each separator in turn with a fresh CsvReader. findHeader leaves that reader just past
 * the header line, and namesFromCsv carries on from the same position, so the two must share one
 * reader. When no separator yields a header, namesFromLines takes each non-blank line whole.
 */
#include "records/PupilListImport.h"

#include "records/NameRules.h"
#include "records/RecordText.h"

#include <QSet>
#include <QStringDecoder>

#include <optional>

namespace quillaro {

namespace {

// How many non-blank lines may stand before the header (a title, a date).
constexpr int kHeaderSearchLines = 10;

// Tried in this order, each from the start of the text. For example, "Nom,Prénom" read with ";" is
// one field "nom,prenom", which matches neither title, so the search goes on until "," is tried.
const QChar kSeparators[] = {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')};

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// A byte-order mark says the encoding; otherwise UTF-8 when the bytes are
// valid UTF-8, Windows-1252 when they are not.
QString decodeList(QByteArrayView bytes)
{
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);  // the mark itself is skipped
        return decoder.decode(bytes);
    }
    // Stateless decoding with hasError marks any invalid UTF-8 sequence. Plain ASCII and UTF-8
    // therefore stay here, and only other bytes go to Windows-1252.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return RecordText::decode(bytes);
}

// The files a spreadsheet saves in its own format (.xlsx and .ods are zip
// archives, .xls an OLE compound file).
bool isSpreadsheetFile(QByteArrayView bytes)
{
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

// Reads CSV lines one after the other: fields split at the separator, a
// field in quotes keeping separators, line ends and doubled quotes.
class CsvReader
{
public:
    CsvReader(QStringView text, QChar separator) : m_text(text), m_separator(separator) {}

    bool atEnd() const { return m_pos >= m_text.size(); }

    QStringList next()
    {
        QStringList fields;
        QString field;
        bool quoted = false;
        bool blankSoFar = true; // the field holds blanks only: a quote there opens it
        const qsizetype n = m_text.size();
        while (m_pos < n) {
            const QChar c = m_text[m_pos++];
            if (quoted) {
                // Inside quotes, a doubled quote gives one quote, and a quote not followed by
                // another closes the field: "a""b" reads a"b. A quote that never closes takes the
                // rest of the text into the field.
                if (c != QLatin1Char('"')) {
                    field += c;
                } else if (m_pos < n && m_text[m_pos] == QLatin1Char('"')) {
                    field += c;
                    ++m_pos;
                } else {
                    quoted = false;
                }
                continue;
            }
            if (c == m_separator) {
                fields << field;
                field.clear();
                blankSoFar = true;
            } else if (isLineEnd(c)) {
                // CR LF counts as one line end, so Windows files give no blank record between
                // lines.
                if (c == QLatin1Char('\r') && m_pos < n && m_text[m_pos] == QLatin1Char('\n'))
                    ++m_pos;
                break;
            } else if (c == QLatin1Char('"') && blankSoFar) {
                field.clear();
                quoted = true;
                blankSoFar = false;
            } else {
                field += c;
                blankSoFar = blankSoFar && c.isSpace();
            }
        }
        // The last field is added even when empty: a blank line gives one empty field, and "a;"
        // gives two.
        fields << field;
        return fields;
    }

private:
    QStringView m_text;
    QChar m_separator;
    qsizetype m_pos = 0;
};

bool isBlank(const QStringList &fields)
{
    for (const QString &field : fields)
        if (!field.trimmed().isEmpty())
            return false;
    return true;
}

// A header's title as compared: no surrounding blanks, no accents, lower case.
QString titleKey(const QString &field)
{
    QString key;
    // NFD splits é into e and a non-spacing accent, which is dropped, so "Prénom" and " PRENOM "
    // both give "prenom".
    for (const QChar c : field.trimmed().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            key += c.toLower();
    return key;
}

struct Header
{
    QChar separator;
    int lastName = -1;
    int firstName = -1;
};

// The header among the first non-blank lines read with this separator.
std::optional<Header> findHeader(QChar separator, CsvReader &reader)
{
    // Blank lines, including ones made only of separators, do not count toward the ten.
    for (int seen = 0; seen < kHeaderSearchLines && !reader.atEnd();) {
        const QStringList fields = reader.next();
        if (isBlank(fields))
            continue;
        ++seen;
        Header header{separator};
        for (int i = 0; i < fields.size(); ++i) {
            const QString key = titleKey(fields[i]);
            // The first "nom" and the first "prenom" columns win; later columns with the same
            // title are ignored.
            if (key == QLatin1String("nom") && header.lastName < 0)
                header.lastName = i;
            else if (key == QLatin1String("prenom") && header.firstName < 0)
                header.firstName = i;
        }
        if (header.lastName >= 0 && header.firstName >= 0)
            return header;
    }
    return std::nullopt;
}

QStringList namesFromCsv(CsvReader &reader, const Header &header)
{
    QStringList names;
    while (!reader.atEnd()) {
        const QStringList fields = reader.next();
        const QString first = header.firstName < fields.size() ? fields[header.firstName].trimmed() : QString();
        const QString last = header.lastName < fields.size() ? fields[header.lastName].trimmed() : QString();
        // The outer trim drops the joining blank when one part is empty: first "Léa" with last ""
        // gives "Léa". Both empty gives nothing, and the line is skipped.
        const QString name = QString(first + QLatin1Char(' ') + last).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QStringList namesFromLines(QStringView text)
{
    QStringList names;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // Running to i == n treats the end of the text as one more line end, so a last line without
    // one is kept.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !isLineEnd(text[i]))
            continue;
        const QStringView name = text.sliced(start, i - start).trimmed();
        if (!name.isEmpty())
            names << name.toString();
        if (i + 1 < n && text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    return names;
}

} // namespace

PupilListReading readPupilList(QByteArrayView bytes)
{
    PupilListReading reading;
    if (isSpreadsheetFile(bytes)) {
        reading.problem = QStringLiteral("Ce fichier est un classeur de tableur, pas une liste : ouvrez-le dans le "
                                         "tableur, enregistrez-le au format CSV, puis importez le fichier CSV.");
        return reading;
    }
    const QString text = decodeList(bytes);
    // This also catches UTF-16 without a byte-order mark, whose zero bytes decode as valid UTF-8
    // NUL characters.
    if (text.contains(QChar(0))) {
        reading.problem = QStringLiteral("Ce fichier n'est pas un texte : choisissez une liste de noms (un nom par "
                                         "ligne) ou un fichier CSV.");
        return reading;
    }
    for (const QChar separator : kSeparators) {
        CsvReader reader(text, separator);
        if (const std::optional<Header> header = findHeader(separator, reader)) {
            reading.names = namesFromCsv(reader, *header);
            return reading;
        }
    }
    reading.names = namesFromLines(text);
    return reading;
}

QList<ImportCandidate> judgeImportedNames(const QStringList &found, const QStringList &classNames)
{
    const QSet<QString> listed(classNames.cbegin(), classNames.cend());
    QSet<QString> seen;
    QList<ImportCandidate> judged;
    judged.reserve(found.size());
    for (const QString &name : found) {
        ImportCandidate candidate{name, {}};
        // The checks run in this order, so each name gets at most one reason. Comparison is exact:
        // names that differ in case or accents count as different.
        if (listed.contains(name))
            candidate.refusal = QStringLiteral("Ce nom est déjà dans la liste de la classe.");
        else if (seen.contains(name))
            candidate.refusal = QStringLiteral("Ce nom est déjà plus haut dans le fichier.");
        else if (candidate.refusal = pupilNameProblem(name); candidate.refusal.isEmpty())
            candidate.refusal = nameLengthProblem(name);
        // Refused names are remembered too, so a later occurrence is refused as one already higher
        // in the file.
        seen.insert(name);
        judged << candidate;
    }
    return judged;
}

} // namespace quillaro
