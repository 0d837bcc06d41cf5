/*
 * Converts record-file text between QString and Windows-1252 bytes, splits and joins lines, and
 * reads and rewrites files through ServerView. readLinesToChange and writeLinesAtomically form a
 * pair used under the file's lock. The lines are read, changed, then written back whole to a
 * temporary file that is synced to disk and renamed over the original. Each conversion uses a
 * per-thread converter that is reset before use.
 */
#include "records/RecordText.h"

#include "records/ServerView.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringConverter>

#include <fcntl.h>
#include <unistd.h>

namespace quillaro::RecordText {

namespace {

// One encoder and one decoder per thread: opening a converter costs far
// more than converting a name or a line.
QStringEncoder &encoder()
{
    thread_local QStringEncoder converter(codePage);
    // The reset keeps anything left from an earlier, possibly broken input out of this conversion.
    converter.resetState();
    return converter;
}

QStringDecoder &decoder()
{
    thread_local QStringDecoder converter(codePage);
    converter.resetState();
    return converter;
}

// Windows-1252 gives each of its 256 bytes a character of its own, so a
// text it can hold reads back the same, and one it cannot hold does not:
// its other characters come back as another, a lone surrogate as nothing.
bool encodable(const QString &text)
{
    return decode(encode(text)) == text;
}

} // namespace

QByteArray encode(const QString &text)
{
    return encoder().encode(text);
}

QString decode(QByteArrayView bytes)
{
    return decoder().decode(bytes);
}

QString firstUnencodable(const QString &text)
{
    // One round trip of the whole text settles the common case; the character-by-character search
    // runs only when that fails.
    if (encodable(text))
        return {};
    for (qsizetype i = 0; i < text.size();) {
        // A valid surrogate pair is tried as one unit, since either half alone never round-trips.
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                        && text.at(i + 1).isLowSurrogate()
                                    ? 2
                                    : 1;
        const QString one = text.mid(i, width);
        if (!encodable(one))
            return one;
        i += width;
    }
    return {};
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // Example: "a\r\nb\n\nc" gives "a", "b", "", "c".
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QStringList linesOf(QByteArrayView bytes)
{
    return splitLines(decode(bytes));
}

QByteArray linesText(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encode(line);
        // Every line ends with CR LF, the last one too, so splitLines gives the same list back. An
        // empty list writes an empty file.
        bytes += "\r\n";
    }
    return bytes;
}

int digitsValue(QStringView text, qsizetype from, qsizetype count)
{
    int n = 0;
    // The text must hold from + count characters. Example: "x0712" read from 1 with count 2 gives
    // 7, then 71.
    for (qsizetype i = from; i < from + count; ++i) {
        if (!isDigit(text[i]))
            return -1;
        n = 10 * n + (text[i].unicode() - '0');
    }
    return n;
}

QString readText(const QString &path)
{
    QByteArray bytes;
    return ServerView::readWhole(path, &bytes) == ServerView::ReadOutcome::Read ? decode(bytes) : QString();
}

ReadOutcome readLinesToChange(const QString &path, QStringList *lines)
{
    QByteArray bytes;
    switch (ServerView::readWhole(path, &bytes)) {
    case ServerView::ReadOutcome::Read: *lines = linesOf(bytes); return ReadOutcome::Read;
    // The lines are cleared on Missing and Failed, so the caller never works on stale content.
    case ServerView::ReadOutcome::Missing: lines->clear(); return ReadOutcome::Missing;
    case ServerView::ReadOutcome::Failed: break;
    }
    lines->clear();
    return ReadOutcome::Failed;
}

namespace {

// Removes the temporary files that rewrites of that file killed midway
// left beside it. The caller holds the file's lock.
void removeLeftoverTemporaries(const QString &path)
{
    const QFileInfo file(path);
    const QString start = file.fileName() + QLatin1String(temporaryInfix);
    QDirIterator entries(file.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        // Only names exactly as long as the infix plus the random part are removed, such as
        // "notes.txt.nouveau-ab12cd". The random characters themselves are not checked.
        if (name.size() == start.size() + temporaryRandomLength && name.startsWith(start))
            QFile::remove(entries.filePath());
    }
}

} // namespace

bool writeLinesAtomically(const QString &path, const QStringList &lines)
{
    removeLeftoverTemporaries(path);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString temporary = path + QLatin1String(temporaryInfix);
    for (int i = 0; i < temporaryRandomLength; ++i)
        temporary += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // O_EXCL makes open fail rather than share a temporary name that is already taken; the rewrite
    // then returns false without retrying.
    const int fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // fsync runs before rename so the new bytes are on disk before the name points to them.
    const bool written = ServerView::writeWhole(fd, linesText(lines)) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // rename replaces the file in one step. On any failure the temporary file is unlinked and the
    // original stays as it was.
    if (written && closed && ::rename(temporaryName.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    ::unlink(temporaryName.constData());
    return false;
}

} // namespace quillaro::RecordText
