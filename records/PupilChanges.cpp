#include "records/PupilChanges.h"

#include "records/ClassWorkFile.h"
#include "records/FileLock.h"
#include "records/Mistakes.h"
#include "records/RecordText.h"
#include "records/ResultStore.h"
#include "records/ServerView.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <utility>

namespace quillaro::PupilChanges {

namespace {

// The steps of one change, and how to undo those already made.
class Steps
{
public:
    // Runs `step`; once it has succeeded, `reverse` undoes it should a later
    // step fail. `file` names what the step changes.
    bool run(const QString &file, const std::function<bool()> &step, std::function<bool()> reverse)
    {
        m_failedFile = file;
        if (!step())
            return false;
        m_done.append({file, std::move(reverse)});
        return true;
    }

    // Why the last step failed, once the steps already made are undone.
    Outcome failed()
    {
        const bool busy = ResultStore::lastChangeWasBusy();
        QStringList left;
        for (qsizetype i = m_done.size() - 1; i >= 0; --i)
            if (!m_done[i].second())
                left.prepend(QStringLiteral("« %1 »").arg(m_done[i].first));
        m_done.clear();
        if (!left.isEmpty())
            return Outcome{false, QStringLiteral("le fichier « %1 » n'a pas pu être modifié, et ces fichiers, déjà "
                                                 "modifiés, n'ont pas pu être remis comme avant : %2. Vérifiez-les.")
                                      .arg(m_failedFile, left.join(QStringLiteral(", ")))};
        if (busy)
            return Outcome{false, ResultStore::busyReason()};
        return Outcome{false, QStringLiteral("le fichier « %1 » n'a pas pu être modifié (dossier protégé ou disque "
                                             "plein ?) ; rien n'a été modifié.")
                                  .arg(m_failedFile)};
    }

private:
    QList<std::pair<QString, std::function<bool()>>> m_done;
    QString m_failedFile;
};

// The classes that have a pupil list in the data folder, listed in
// "CLASSES.txt" or not.
QStringList classesWithList()
{
    QStringList classes;
    const QString folder = ResultStore::dataFolder().isEmpty() ? QStringLiteral(".") : ResultStore::dataFolder();
    QDirIterator files(folder, {QStringLiteral("ELEVES*.txt")}, QDir::Files);
    while (files.hasNext()) {
        const QString name = QFileInfo(files.next()).fileName();
        const QString className = name.mid(6, name.size() - 10);
        if (ResultStore::pupilListFileName(className) == name)
            classes << className;
    }
    return classes;
}

// Whether a file of that exact name is in its folder (on a file system that
// ignores case, "léa.txt" and "Léa.txt" are one file).
bool existsExactly(const QString &path)
{
    const QFileInfo info(path);
    QDirIterator files(info.absolutePath(), QDir::Files);
    while (files.hasNext())
        if (QFileInfo(files.next()).fileName() == info.fileName())
            return true;
    return false;
}

enum class There { Yes, No, Unknown };

// Whether the file is there, as the file server holds it now.
There presence(const QString &path)
{
    ServerView::Attributes attributes;
    const int fd = ServerView::openFresh(path, O_RDONLY, &attributes);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? There::No : There::Unknown;
    ::close(fd);
    return attributes.plainFile ? There::Yes : There::No;
}

// Whether renaming `from` to `to` would take another pupil's file: a file
// named `to` that is not `from` under another letter case (or one that
// cannot be looked at).
bool takenBy(const QString &from, const QString &to)
{
    if (to.isEmpty())
        return false;
    const QString path = ResultStore::filePath(to);
    switch (presence(path)) {
    case There::No: return false;
    case There::Unknown: return true;
    case There::Yes: break;
    }
    if (from.compare(to, Qt::CaseInsensitive) == 0)
        return existsExactly(path);
    return true;
}

// Renames a record file of the data folder under the locks of both names;
// nothing when there is none. Never takes another file's name.
bool renameFile(const QString &from, const QString &to)
{
    FileLock::startChange();
    const QString source = ResultStore::filePath(from);
    const FileLock sourceLock(source);
    if (!sourceLock.held())
        return false;
    // Under another letter case only, both names may be one lock file.
    std::optional<FileLock> targetLock;
    if (from.compare(to, Qt::CaseInsensitive) != 0 && !targetLock.emplace(ResultStore::filePath(to)).held())
        return false;
    switch (presence(source)) {
    case There::No: return true;
    case There::Unknown: return false;
    case There::Yes: break;
    }
    return !takenBy(from, to)
           && ::rename(QFile::encodeName(source).constData(),
                       QFile::encodeName(ResultStore::filePath(to)).constData())
                  == 0;
}

// The files of the pupil's own: the results file and the mistakes record,
// each under its old and its new name.
QList<std::pair<QString, QString>> ownFiles(const QString &oldName, const QString &newName)
{
    return {{ResultStore::resultsFileName(oldName), ResultStore::resultsFileName(newName)},
            {MistakeStore::fileName(oldName), MistakeStore::fileName(newName)}};
}

// Rewrites the class's pupil list, as it is under its lock, with what `edit`
// makes of its lines; a list left empty is deleted (no list file is ever
// empty).
bool editList(const QString &className, const std::function<QStringList(const QStringList &)> &edit)
{
    FileLock::startChange();
    const QString path = ResultStore::filePath(ResultStore::pupilListFileName(className));
    const FileLock lock(path);
    if (!lock.allowsRemoval())
        return false;
    QStringList lines;
    if (RecordText::readLinesToChange(path, &lines) == RecordText::ReadOutcome::Failed)
        return false;
    lines.removeAll(QString());
    const QStringList edited = edit(lines);
    if (edited == lines)
        return true;
    if (edited.isEmpty())
        return !QFileInfo::exists(path) || QFile::remove(path);
    return lock.held() && RecordText::writeLinesAtomically(path, edited);
}

// `added` in place of `removed` in the class's list, when it still holds it.
bool replaceInList(const QString &className, const QString &removed, const QString &added)
{
    return editList(className, [&](const QStringList &lines) {
        return lines.contains(removed) ? NameLists::merged(NameLists::without(lines, removed), {added}) : lines;
    });
}

bool addToList(const QString &className, const QString &pupil)
{
    return editList(className, [&](const QStringList &lines) { return NameLists::merged(lines, {pupil}); });
}

bool removeFromList(const QString &className, const QString &pupil)
{
    return editList(className, [&](const QStringList &lines) { return NameLists::without(lines, pupil); });
}

// Rewrites "DEFAUT.txt", as it is under its lock, with what `change` makes
// of the default pupil it names (nothing to do when it answers nothing).
bool changeDefaultPupil(const std::function<std::optional<DefaultPupil>(const DefaultPupil &)> &change)
{
    FileLock::startChange();
    // Most changes concern another pupil: the lock is taken only when the
    // file names this one.
    const std::optional<DefaultPupil> seen = ResultStore::loadDefaultPupil();
    if (!seen || !change(*seen))
        return true;
    const QString path = ResultStore::filePath(QStringLiteral("DEFAUT.txt"));
    const FileLock lock(path);
    if (!lock.held())
        return false;
    const std::optional<DefaultPupil> now = ResultStore::loadDefaultPupil();
    const std::optional<DefaultPupil> changed = now ? change(*now) : std::nullopt;
    return !changed || RecordText::writeLinesAtomically(path, {changed->className, changed->pupilName});
}

// The default pupil `from` of `fromClass` (any class when empty) becomes
// `to` of `toClass` (the same class when empty).
std::function<std::optional<DefaultPupil>(const DefaultPupil &)>
defaultPupilChange(const QString &fromClass, const QString &from, const QString &toClass, const QString &to)
{
    return [=](const DefaultPupil &now) -> std::optional<DefaultPupil> {
        if (now.pupilName != from || (!fromClass.isEmpty() && now.className != fromClass))
            return std::nullopt;
        return DefaultPupil{toClass.isEmpty() ? now.className : toClass, to};
    };
}

} // namespace

QString renameProblem(const QString &oldName, const QString &newName)
{
    QString problem = pupilNameProblem(newName);
    if (problem.isEmpty())
        problem = nameLengthProblem(newName);
    if (!problem.isEmpty() || newName == oldName)
        return problem;
    for (const QString &className : classesWithList())
        if (ResultStore::loadPupilNames(className).contains(newName))
            return QStringLiteral("« %1 » est déjà le nom d'un élève de la classe %2.").arg(newName, className);
    for (const auto &file : ownFiles(oldName, newName))
        if (takenBy(file.first, file.second))
            return QStringLiteral("« %1 » est déjà le nom d'un élève : le fichier « %2 » existe.")
                .arg(newName, file.second);
    return {};
}

Outcome rename(const QString &oldName, const QString &newName)
{
    if (const QString problem = pupilNameProblem(oldName); !problem.isEmpty())
        return Outcome{false, problem};
    if (const QString problem = renameProblem(oldName, newName); !problem.isEmpty())
        return Outcome{false, problem};
    if (newName == oldName)
        return Outcome{true, {}};

    Steps steps;
    bool ok = true;
    for (const auto &file : ownFiles(oldName, newName))
        ok = ok && steps.run(file.first, [&] { return renameFile(file.first, file.second); },
                             [file] { return renameFile(file.second, file.first); });
    QStringList classes;
    for (const QString &className : classesWithList()) {
        if (!ok || !ResultStore::loadPupilNames(className).contains(oldName))
            continue;
        classes << className;
        ok = steps.run(ResultStore::pupilListFileName(className),
                       [&] { return replaceInList(className, oldName, newName); },
                       [=] { return replaceInList(className, newName, oldName); });
    }
    ok = ok && steps.run(QStringLiteral("DEFAUT.txt"),
                         [&] { return changeDefaultPupil(defaultPupilChange({}, oldName, {}, newName)); },
                         [=] { return changeDefaultPupil(defaultPupilChange({}, newName, {}, oldName)); });
    for (const QString &className : std::as_const(classes))
        ok = ok && steps.run(ClassWorkFile::fileName(className),
                             [&] { return ClassWorkFile::renamePupil(className, oldName, newName); },
                             [=] { return ClassWorkFile::renamePupil(className, newName, oldName); });
    return ok ? Outcome{true, {}} : steps.failed();
}

Outcome move(const QString &pupil, const QString &fromClass, const QString &toClass)
{
    for (const QString &problem : {pupilNameProblem(pupil), classNameProblem(fromClass), classNameProblem(toClass)})
        if (!problem.isEmpty())
            return Outcome{false, problem};
    if (fromClass == toClass)
        return Outcome{false, QStringLiteral("l'élève est déjà dans la classe %1.").arg(toClass)};
    if (!ResultStore::loadPupilNames(fromClass).contains(pupil))
        return Outcome{false, QStringLiteral("%1 n'est pas dans la liste de la classe %2.").arg(pupil, fromClass)};

    Steps steps;
    // A pupil already in the other list stays there whatever happens.
    const bool wasThere = ResultStore::loadPupilNames(toClass).contains(pupil);
    const bool ok =
        (wasThere
         || steps.run(ResultStore::pupilListFileName(toClass), [&] { return addToList(toClass, pupil); },
                      [=] { return removeFromList(toClass, pupil); }))
        && steps.run(ResultStore::pupilListFileName(fromClass), [&] { return removeFromList(fromClass, pupil); },
                     [=] { return addToList(fromClass, pupil); })
        && steps.run(QStringLiteral("DEFAUT.txt"),
                     [&] { return changeDefaultPupil(defaultPupilChange(fromClass, pupil, toClass, pupil)); },
                     [=] { return changeDefaultPupil(defaultPupilChange(toClass, pupil, fromClass, pupil)); })
        // Last: work set for this pupil alone goes with it, and cannot be undone.
        && steps.run(ClassWorkFile::fileName(fromClass), [&] { return ClassWorkFile::removePupil(fromClass, pupil); },
                     [] { return true; });
    return ok ? Outcome{true, {}} : steps.failed();
}

} // namespace quillaro::PupilChanges
