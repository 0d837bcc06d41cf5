/*
 * Turns texts into spreadsheet file content: csvLine joins fields that each pass through csvField,
 * which first puts an apostrophe before text that startsAFormula flags and then quotes the result
 * when needsQuotes finds a separator-like character, and csvBytes puts the UTF-8 byte-order mark
 * before the joined lines.
 */
#include "records/CsvText.h"

namespace quillaro {

namespace {
bool startsAFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case '=': case '+': case '-': case '@': case '\t': case '\r':
        return true;
    default:
        return false;
    }
}

bool needsQuotes(const QString &text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case ';': case ',': case '"': case '\t': case '\r': case '\n':
            return true;
        default:
            break;
        }
    }
    return false;
}
} // namespace

QString csvField(const QString &text)
{
    // The apostrophe is added before the quote check, so it ends up inside the quotes: "=a;b"
    // becomes "'=a;b" and then, holding ";", is written as "\"'=a;b\"".
    QString field = startsAFormula(text) ? QLatin1Char('\'') + text : text;
    if (!needsQuotes(field))
        return field;
    // Inner quotes are doubled: a"b becomes "a""b".
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QString csvLine(const QStringList &fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(';');
        line += csvField(fields[i]);
    }
    return line + QLatin1String("\r\n");
}

QByteArray csvBytes(const QString &text)
{
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace quillaro
