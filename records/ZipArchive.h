#pragma once
// The interface between the program and its archive module (archive/), a
// small shared module that holds the zip library (libzip). The program does
// not link it: it is loaded (Modules::resolve, core/Platform) when a class
// is first archived, so that a start loads no zip library.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace quillaro {

// A new zip archive, made of files and bytes, written in one go.
class ZipWriter
{
public:
    virtual ~ZipWriter() = default;
    // The file at `path` becomes the entry `name` ("/" between folders),
    // with the file's own time; it is read when the archive is written.
    virtual bool addFile(const QString &name, const QString &path) = 0;
    // These bytes become the entry `name`, dated `when` (seconds since 1970).
    virtual bool addBytes(const QString &name, const QByteArray &bytes, qint64 when) = 0;
    // Writes the archive to a hidden file beside its place and moves it
    // there once whole: on failure nothing is left at its place. `progress`
    // is called now and then meanwhile.
    virtual bool write(const std::function<void()> &progress) = 0;
    // Why the last call failed, in the library's words.
    virtual QString error() const = 0;
};

// An archive opened for reading, its consistency checked.
class ZipReader
{
public:
    virtual ~ZipReader() = default;
    virtual QStringList entries() const = 0;
    // Hands the entry's bytes, piece by piece, to `visit` until it answers
    // false. False when there is no such entry, or when its bytes cannot be
    // read back whole (the library checks each entry's CRC at its end).
    virtual bool read(const QString &name, const std::function<bool(QByteArrayView piece)> &visit) = 0;
};

struct ZipLibrary
{
    // A writer of a new archive at `path`, which must not exist yet; null,
    // with the reason, when it cannot be made.
    std::unique_ptr<ZipWriter> (*create)(const QString &path, QString *error);
    // The archive at `path`; null, with the reason, when it cannot be opened
    // or is not a consistent zip archive.
    std::unique_ptr<ZipReader> (*open)(const QString &path, QString *error);
};

// The one function the module exports, by this name.
using GetZipLibrary = const ZipLibrary *(*)();
inline constexpr const char kGetZipLibrary[] = "quillaroZipLibrary";

} // namespace quillaro
