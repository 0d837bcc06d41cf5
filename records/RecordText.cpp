#include "records/RecordText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quillaro::RecordText {

namespace {

// One encoder and one decoder per thread: opening a converter costs far
// more than converting a name or a line.
QStringEncoder &encoder()
{
    thread_local QStringEncoder converter(codePage);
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
    if (encodable(text))
        return {};
    for (qsizetype i = 0; i < text.size();) {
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
        bytes += "\r\n";
    }
    return bytes;
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll());
}

QStringList readLines(const QString &path)
{
    return splitLines(readText(path));
}

bool writeLinesAtomically(const QString &path, const QStringList &lines)
{
    const QByteArray bytes = linesText(lines);
    QSaveFile file(path);
    // Unbuffered, so that a short write (full disk) shows at once and is
    // never lost in a buffer flushed by commit().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool syncToDisk(QFile &file)
{
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace quillaro::RecordText
