#pragma once
// Helpers shared by the tests: a temporary working directory, finding
// windows and controls by name, and answering message boxes.

#include "records/ResultStore.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

class QScreen;

namespace testing {

// Makes a fresh temporary directory the working directory for the life of
// the object, and restores the previous one afterwards.
class WorkDir
{
public:
    WorkDir();
    ~WorkDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Writes bytes to a file of the directory.
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// The home folder of the test program (made empty at its start): the real
// one is never used.
QString temporaryHome();

// Closes every window and lets pending deletions run.
void closeAllWindows();

// The cleanup of the page tests: closes every window and forgets the draws
// and the date fixed for the pages.
void resetPages();

// The top-level window of that object name, or nullptr.
QWidget *window(const QString &objectName);

// The child of that object name (searched recursively), or nullptr.
template<class T = QWidget>
T *child(QWidget *parent, const QString &objectName)
{
    return parent ? parent->findChild<T *>(objectName) : nullptr;
}

// A message box expected while `action` runs: when it shows up, its text is
// recorded and `button` is pressed. Returns the texts of every box handled.
QStringList withMessageBoxes(const std::function<void()> &action,
                             QMessageBox::StandardButton button = QMessageBox::Ok);

// Runs `action`, and answers every modal dialog that appears with `handler`
// (called with the active modal widget); returns once action returns.
void whileModal(const std::function<void()> &action, const std::function<void(QWidget *)> &handler);

// The selection of these tables (1 to 9).
quillaro::TableSelection tableSelection(const QList<int> &tables);

// Lets the event loop run for `ms` milliseconds.
void wait(int ms);

// One screen of the offscreen platform: its name, place and size in
// pixels, and its scale factor (2: a 200 % screen, half as many logical
// pixels).
QByteArray offscreenScreen(const char *name, int x, int y, int width, int height, double factor = 1);

// The screen of that name, or nullptr.
QScreen *screenNamed(const QString &name);

// While alive, the offscreen platform has these screens (the first one the
// primary): their configuration is written to a file named in
// QT_QPA_PLATFORM, so the object must be made before the application.
class OffscreenScreens
{
public:
    OffscreenScreens(std::initializer_list<QByteArray> screens);
    ~OffscreenScreens();
    OffscreenScreens(const OffscreenScreens &) = delete;
    OffscreenScreens &operator=(const OffscreenScreens &) = delete;

private:
    QString m_path;
};

// While alive, no file of the process may grow beyond `bytes`: writes past
// that fail as on a full disk. Unlike a read-only mode, this holds for root
// too. Files may still be created (empty), renamed and deleted.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long long m_previousSoft = 0;
    unsigned long long m_previousHard = 0;
};

} // namespace testing
