#pragma once
// The file of a document written for the teacher (a PDF), whole or not at
// all: the bytes go to a hidden file beside its place, every write is
// checked, and commit() flushes them to the disk and only then gives the
// file its name. A failure at any step removes the hidden file and leaves
// its reason, in French, in reason() (as writeWholeFile gives it,
// core/WholeFile.h); a file of that name already there stays as it was.

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace quillaro {

class DocumentFile : public QIODevice
{
public:
    explicit DocumentFile(const QString &path);
    ~DocumentFile() override;

    // Creates the hidden file (write only; the mode is ignored); false with
    // reason() when it cannot be made.
    bool open(OpenMode mode = WriteOnly) override;
    // Writes what is left, syncs the file to the disk and renames it to its
    // place; false with reason() on any failure, nothing then left.
    bool commit();
    // Gives up: the hidden file goes.
    void cancel();

    QString path() const { return m_path; }
    QString reason() const { return m_reason; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool writeOut();
    bool fail(int error);

    QString m_path;
    QByteArray m_part; // the hidden file's path, encoded
    QByteArray m_pending;
    QString m_reason;
    int m_fd = -1;
};

} // namespace quillaro
