// The archive module: zip archives written and read with libzip, loaded
// when first needed (see records/ZipArchive.h).

#include "records/ZipArchive.h"

#include <QFile>

#include <zip.h>

#include <list>

namespace {

using quillaro::ZipLibrary;
using quillaro::ZipReader;
using quillaro::ZipWriter;

// Size of each buffer handed to read's visitor; the last piece of an entry may be shorter.
constexpr qint64 kPieceSize = 64 * 1024;

// Text for a bare libzip error code, needed when zip_open fails before any archive exists; the
// zip_error_t is initialised and finalised around the message.
QString errorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// The last error kept by an open archive, copied at once into a QString.
QString errorText(zip_t *archive)
{
    return QString::fromLocal8Bit(zip_error_strerror(zip_get_error(archive)));
}

// Writer over a newly created archive. addFile and addBytes only queue entries, and nothing is
// written until write closes the archive. Before that, or when closing fails, the destructor
// discards the archive.
class LibzipWriter final : public ZipWriter
{
public:
    explicit LibzipWriter(zip_t *archive) : m_archive(archive) {}
    ~LibzipWriter() override
    {
        if (m_archive)
            zip_discard(m_archive);
    }

    bool addFile(const QString &name, const QString &path) override
    {
        // -1: the whole file as it is when the archive is written.
        return add(name, zip_source_file(m_archive, QFile::encodeName(path).constData(), 0, -1)) >= 0;
    }

    bool addBytes(const QString &name, const QByteArray &bytes, qint64 when) override
    {
        // The library reads the bytes when the archive is written: they are kept until then.
        const QByteArray &kept = m_bytes.emplace_back(bytes);
        // Indexes of added entries start at 0, so any negative index means failure.
        const zip_int64_t index =
            add(name, zip_source_buffer(m_archive, kept.constData(), zip_uint64_t(kept.size()), 0));
        if (index < 0)
            return false;
        if (zip_file_set_mtime(m_archive, zip_uint64_t(index), time_t(when), 0) < 0) {
            m_error = errorText(m_archive);
            return false;
        }
        return true;
    }

    bool write(const std::function<void()> &progress) override
    {
        if (!m_archive)
            return false;
        // The callback runs at about every 1% of progress. It gets the std::function back from the
        // state pointer, which stays valid because zip_close runs within this call. The const_cast
        // is there only because the state parameter is a non-const void pointer.
        if (progress)
            zip_register_progress_callback_with_state(
                m_archive, 0.01, [](zip_t *, double, void *state) { (*static_cast<const std::function<void()> *>(state))(); },
                nullptr, const_cast<std::function<void()> *>(&progress));
        if (zip_close(m_archive) < 0) {
            m_error = errorText(m_archive);
            return false;  // the destructor discards it
        }
        // Cleared so that the destructor does not discard an archive already written; the kept
        // bytes are no longer read.
        m_archive = nullptr;
        m_bytes.clear();
        return true;
    }

    QString error() const override { return m_error; }

private:
    // Returns the new entry's index, or -1. A null source means making it failed, so the archive's
    // error is taken. When zip_file_add fails, the source is freed here because libzip did not
    // take it.
    zip_int64_t add(const QString &name, zip_source_t *source)
    {
        if (!source) {
            m_error = errorText(m_archive);
            return -1;
        }
        const zip_int64_t index = zip_file_add(m_archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            m_error = errorText(m_archive);
            zip_source_free(source);
            return index;
        }
        // zlib's usual level: libzip's own default is the slowest one, some
        // ten times slower on a class's text files for a few per cent less.
        if (zip_set_file_compression(m_archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) < 0) {
            m_error = errorText(m_archive);
            return -1;
        }
        return index;
    }

    zip_t *m_archive;
    // A std::list, so emplace_back never moves earlier entries and the pointers given to
    // zip_source_buffer stay valid.
    std::list<QByteArray> m_bytes;
    QString m_error;
};

// Reader over an archive opened read-only with consistency checks; the destructor discards it,
// which writes nothing.
class LibzipReader final : public ZipReader
{
public:
    explicit LibzipReader(zip_t *archive) : m_archive(archive) {}
    ~LibzipReader() override { zip_discard(m_archive); }

    QStringList entries() const override
    {
        QStringList names;
        // Entries without a name are left out, so the list can be shorter than this count.
        const zip_int64_t count = zip_get_num_entries(m_archive, 0);
        for (zip_int64_t i = 0; i < count; ++i)
            if (const char *name = zip_get_name(m_archive, zip_uint64_t(i), 0))
                names << QString::fromUtf8(name);
        return names;
    }

    // Streams the named entry in pieces until the end or until visit returns false. It succeeds
    // only when the entry is found, no read fails and closing reports no error, so stopping early
    // through visit still succeeds. For example, a 150 KiB entry gives pieces of 64, 64 and 22
    // KiB, then a read of 0 ends the loop.
    bool read(const QString &name, const std::function<bool(QByteArrayView)> &visit) override
    {
        const zip_int64_t index = zip_name_locate(m_archive, name.toUtf8().constData(), 0);
        if (index < 0)
            return false;
        zip_file_t *file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
        if (!file)
            return false;
        QByteArray piece(kPieceSize, Qt::Uninitialized);
        bool whole = true;
        for (;;) {
            // Zero means the end of the entry; a negative value is a read error and also ends the
            // loop.
            const zip_int64_t got = zip_fread(file, piece.data(), zip_uint64_t(piece.size()));
            if (got < 0)
                whole = false;
            if (got <= 0 || !visit(QByteArrayView(piece.constData(), got)))
                break;
        }
        return zip_fclose(file) == 0 && whole;
    }

private:
    zip_t *m_archive;
};

// The archive at `path`, opened with these flags, in a reader or writer.
template<class Archive>
std::unique_ptr<Archive> openArchive(const QString &path, int flags, QString *error)
{
    // Receives libzip's error code when zip_open fails; the caller's error pointer may be null.
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!archive) {
        if (error)
            *error = errorText(code);
        return nullptr;
    }
    return std::make_unique<Archive>(archive);
}

std::unique_ptr<ZipWriter> create(const QString &path, QString *error)
{
    // Because of ZIP_EXCL, an existing file at the path makes create fail instead of being
    // overwritten.
    return openArchive<LibzipWriter>(path, ZIP_CREATE | ZIP_EXCL, error);
}

std::unique_ptr<ZipReader> open(const QString &path, QString *error)
{
    return openArchive<LibzipReader>(path, ZIP_RDONLY | ZIP_CHECKCONS, error);
}

// Table of the two entry points given out by quillaroZipLibrary.
const ZipLibrary kLibrary{&create, &open};

} // namespace

// Exported with C linkage so that the loaded module can be looked up by this name; it returns the
// same static table each time.
extern "C" Q_DECL_EXPORT const quillaro::ZipLibrary *quillaroZipLibrary()
{
    return &kLibrary;
}
