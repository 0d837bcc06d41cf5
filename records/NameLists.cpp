#include "records/NameLists.h"

#include "records/DataFolder.h"
#include "records/FileLock.h"
#include "records/NameChoice.h"
#include "records/NameRules.h"
#include "records/RecordText.h"
#include "records/ServerView.h"

#include <QFile>
#include <QFileInfo>

namespace quillaro {

namespace NameLists {

QStringList namesIn(QByteArrayView bytes, NameCheck check)
{
    QStringList names;
    for (const QString &line : RecordText::linesOf(bytes))
        if (check(line).isEmpty())
            names.append(line);
    return names;
}

QStringList merged(const QStringList &lines, const QStringList &added)
{
    QStringList names = lines;
    names.removeAll(QString());
    for (const QString &name : added)
        if (!names.contains(name))
            names.append(name);
    return NameChoice(names, nullptr).names();
}

QStringList without(const QStringList &lines, const QString &name)
{
    QStringList kept;
    for (const QString &entry : lines)
        if (!entry.isEmpty() && entry != name)
            kept.append(entry);
    return kept;
}

} // namespace NameLists

namespace {

using NameLists::NameCheck;

const QString classesFile = QStringLiteral("CLASSES.txt");

QStringList readNames(const QString &path, NameCheck check)
{
    QByteArray bytes;
    if (ServerView::readWhole(path, &bytes) != ServerView::ReadOutcome::Read)
        return {};
    return NameLists::namesIn(bytes, check);
}

bool allUsable(const QStringList &names, NameCheck check)
{
    for (const QString &name : names)
        if (!check(name).isEmpty())
            return false;
    return true;
}

// Writes a list of names, or deletes the file when the list is empty, so
// that no list file is ever left empty.
bool writeList(const QString &fileName, const QStringList &names, NameCheck check)
{
    FileLock::startChange();
    if (!allUsable(names, check))
        return false;
    const QString path = ResultStore::filePath(fileName);
    if (names.isEmpty())
        return removeUnderLock(path);
    const FileLock lock(path);
    return lock.held() && RecordText::writeLinesAtomically(path, names);
}

// Adds the names missing from the list file as it is under its lock, and
// writes it back in alphabetical order; every line already there is kept
// as it is, even one that is not a usable name.
bool addToList(const QString &fileName, const QStringList &added, NameCheck check)
{
    FileLock::startChange();
    if (!allUsable(added, check))
        return false;
    const QString path = ResultStore::filePath(fileName);
    const FileLock lock(path);
    QStringList lines;
    if (!lock.held() || RecordText::readLinesToChange(path, &lines) == RecordText::ReadOutcome::Failed)
        return false;
    const QStringList names = NameLists::merged(lines, added);
    if (names.isEmpty())
        return true; // nothing to write, and no list file is ever left empty
    return RecordText::writeLinesAtomically(path, names);
}

// Rewrites a list file, as it is under its lock, without every entry equal
// to the name. The file is deleted when, and only when, nothing would be
// left; answers whether it was.
bool removeFromList(const QString &fileName, const QString &name)
{
    FileLock::startChange();
    const QString path = ResultStore::filePath(fileName);
    const FileLock lock(path);
    // Every other line is kept as it is, even one that is not a usable name.
    QStringList names;
    if (!lock.allowsRemoval() || RecordText::readLinesToChange(path, &names) != RecordText::ReadOutcome::Read)
        return false;
    names.removeAll(QString());
    const QStringList kept = NameLists::without(names, name);
    if (kept.isEmpty())
        return QFile::remove(path);
    if (lock.held() && kept.size() != names.size())
        RecordText::writeLinesAtomically(path, kept);
    return false;
}

} // namespace

namespace ResultStore {

QString pupilListFileName(const QString &className)
{
    if (!classNameProblem(className).isEmpty())
        return {};
    return QStringLiteral("ELEVES") + className + QStringLiteral(".txt");
}

QStringList loadClassNames()
{
    return readNames(filePath(classesFile), classNameProblem);
}

bool saveClassNames(const QStringList &names)
{
    return writeList(classesFile, names, classNameProblem);
}

QStringList loadPupilNames(const QString &className)
{
    const QString fileName = pupilListFileName(className);
    return fileName.isEmpty() ? QStringList() : readNames(filePath(fileName), pupilNameProblem);
}

bool savePupilNames(const QString &className, const QStringList &names)
{
    const QString fileName = pupilListFileName(className);
    return !fileName.isEmpty() && writeList(fileName, names, pupilNameProblem);
}

bool hasPupilList(const QString &className)
{
    const QString fileName = pupilListFileName(className);
    return !fileName.isEmpty() && QFileInfo(filePath(fileName)).isFile();
}

bool addClassNames(const QStringList &names)
{
    return addToList(classesFile, names, classNameProblem);
}

bool addPupilNames(const QString &className, const QStringList &names)
{
    const QString fileName = pupilListFileName(className);
    return !fileName.isEmpty() && addToList(fileName, names, pupilNameProblem);
}

bool removePupilFromClass(const QString &className, const QString &pupilName)
{
    const QString fileName = pupilListFileName(className);
    if (fileName.isEmpty() || !pupilNameProblem(pupilName).isEmpty())
        return false;
    return removeFromList(fileName, pupilName);
}

void removeClass(const QString &className)
{
    if (!classNameProblem(className).isEmpty())
        return;
    removeFromList(classesFile, className);
}

bool deletePupilList(const QString &className)
{
    const QString fileName = pupilListFileName(className);
    return !fileName.isEmpty() && removeUnderLock(filePath(fileName));
}

} // namespace ResultStore
} // namespace quillaro
