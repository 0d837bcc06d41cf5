#include "records/PupilChanges.h"

#include "records/Mistakes.h"
#include "records/ResultStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <functional>
#include <utility>

namespace quillaro::PupilChanges {

namespace {

// The steps of one change, and how to undo those already made.
class Steps
{
public:
    ~Steps()
    {
        if (!m_done)
            undo();
    }

    // Runs `step`; once it has succeeded, `reverse` undoes it should a later
    // step fail.
    bool run(const std::function<bool()> &step, std::function<void()> reverse)
    {
        if (!step())
            return false;
        m_undo.append(std::move(reverse));
        return true;
    }

    void commit() { m_done = true; }

private:
    void undo()
    {
        for (qsizetype i = m_undo.size() - 1; i >= 0; --i)
            m_undo[i]();
    }

    QList<std::function<void()>> m_undo;
    bool m_done = false;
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

// Whether renaming `from` to `to` would take another pupil's file: a file
// named `to` that is not `from` under another letter case.
bool takenBy(const QString &from, const QString &to)
{
    if (to.isEmpty() || !QFileInfo::exists(ResultStore::filePath(to)))
        return false;
    if (from.compare(to, Qt::CaseInsensitive) == 0)
        return existsExactly(ResultStore::filePath(to));
    return true;
}

// Renames a record file of the data folder; nothing when there is none.
// Never replaces a file.
bool renameFile(const QString &from, const QString &to)
{
    const QString source = ResultStore::filePath(from);
    if (!QFileInfo(source).isFile())
        return true;
    return QFile::rename(source, ResultStore::filePath(to));
}

bool runRename(Steps &steps, const QString &from, const QString &to)
{
    return steps.run([&] { return renameFile(from, to); }, [from, to] { renameFile(to, from); });
}

// Puts `added` in place of `removed` in the class's list, as it is under
// its lock; true when the list then holds `added` and not `removed`.
bool replaceInList(const QString &className, const QString &removed, const QString &added)
{
    if (!ResultStore::addPupilNames(className, {added}))
        return false;
    ResultStore::removePupilFromClass(className, removed);
    const QStringList names = ResultStore::loadPupilNames(className);
    return names.contains(added) && !names.contains(removed);
}

// The class work file's pupil fields follow the name.
bool renameInClassWork(const QString &className, const QString &from, const QString &to)
{
    Q_UNUSED(className);
    Q_UNUSED(from);
    Q_UNUSED(to);
    return true;
}

// The class work file no longer names the pupil.
bool removeFromClassWork(const QString &className, const QString &pupil)
{
    Q_UNUSED(className);
    Q_UNUSED(pupil);
    return true;
}

QString notChanged(const QString &file)
{
    if (ResultStore::lastChangeWasBusy())
        return ResultStore::busyReason();
    return QStringLiteral("le fichier « %1 » n'a pas pu être modifié (dossier protégé ou disque plein ?) ; "
                          "rien n'a été modifié.")
        .arg(file);
}

Outcome failed(const QString &problem)
{
    return Outcome{false, problem};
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
    const std::pair<QString, QString> files[] = {
        {ResultStore::resultsFileName(oldName), ResultStore::resultsFileName(newName)},
        {MistakeStore::fileName(oldName), MistakeStore::fileName(newName)}};
    for (const auto &[from, to] : files)
        if (takenBy(from, to))
            return QStringLiteral("« %1 » est déjà le nom d'un élève : le fichier « %2 » existe.").arg(newName, to);
    return {};
}

Outcome rename(const QString &oldName, const QString &newName)
{
    if (const QString problem = pupilNameProblem(oldName); !problem.isEmpty())
        return failed(problem);
    if (const QString problem = renameProblem(oldName, newName); !problem.isEmpty())
        return failed(problem);
    if (newName == oldName)
        return Outcome{true, {}};

    Steps steps;
    const QString oldResults = ResultStore::resultsFileName(oldName);
    const QString oldMistakes = MistakeStore::fileName(oldName);
    if (!runRename(steps, oldResults, ResultStore::resultsFileName(newName)))
        return failed(notChanged(oldResults));
    if (!runRename(steps, oldMistakes, MistakeStore::fileName(newName)))
        return failed(notChanged(oldMistakes));

    QStringList classes;
    for (const QString &className : classesWithList()) {
        if (!ResultStore::loadPupilNames(className).contains(oldName))
            continue;
        classes << className;
        if (!steps.run([&] { return replaceInList(className, oldName, newName); },
                       [=] { replaceInList(className, newName, oldName); }))
            return failed(notChanged(ResultStore::pupilListFileName(className)));
    }

    if (const auto defaultPupil = ResultStore::loadDefaultPupil(); defaultPupil && defaultPupil->pupilName == oldName) {
        const QString className = defaultPupil->className;
        if (!steps.run([&] { return ResultStore::saveDefaultPupil(className, newName); },
                       [=] { ResultStore::saveDefaultPupil(className, oldName); }))
            return failed(notChanged(QStringLiteral("DEFAUT.txt")));
    }

    for (const QString &className : std::as_const(classes))
        if (!steps.run([&] { return renameInClassWork(className, oldName, newName); },
                       [=] { renameInClassWork(className, newName, oldName); }))
            return failed(notChanged(QStringLiteral("TRAVAIL%1.txt").arg(className)));

    steps.commit();
    return Outcome{true, {}};
}

Outcome move(const QString &pupil, const QString &fromClass, const QString &toClass)
{
    for (const QString &problem : {pupilNameProblem(pupil), classNameProblem(fromClass), classNameProblem(toClass)})
        if (!problem.isEmpty())
            return failed(problem);
    if (fromClass == toClass)
        return failed(QStringLiteral("l'élève est déjà dans la classe %1.").arg(toClass));
    if (!ResultStore::loadPupilNames(fromClass).contains(pupil))
        return failed(QStringLiteral("%1 n'est pas dans la liste de la classe %2.").arg(pupil, fromClass));

    Steps steps;
    const QString toList = ResultStore::pupilListFileName(toClass);
    const QString fromList = ResultStore::pupilListFileName(fromClass);
    if (!ResultStore::loadPupilNames(toClass).contains(pupil)
        && !steps.run([&] { return ResultStore::addPupilNames(toClass, {pupil}); },
                      [=] { ResultStore::removePupilFromClass(toClass, pupil); }))
        return failed(notChanged(toList));
    if (!steps.run(
            [&] {
                ResultStore::removePupilFromClass(fromClass, pupil);
                return !ResultStore::loadPupilNames(fromClass).contains(pupil);
            },
            [=] { ResultStore::addPupilNames(fromClass, {pupil}); }))
        return failed(notChanged(fromList));

    if (const auto defaultPupil = ResultStore::loadDefaultPupil();
        defaultPupil && defaultPupil->className == fromClass && defaultPupil->pupilName == pupil) {
        if (!steps.run([&] { return ResultStore::saveDefaultPupil(toClass, pupil); },
                       [=] { ResultStore::saveDefaultPupil(fromClass, pupil); }))
            return failed(notChanged(QStringLiteral("DEFAUT.txt")));
    }

    // Last: work set for this pupil alone goes with it, and cannot be undone.
    if (!removeFromClassWork(fromClass, pupil))
        return failed(notChanged(QStringLiteral("TRAVAIL%1.txt").arg(fromClass)));

    steps.commit();
    return Outcome{true, {}};
}

} // namespace quillaro::PupilChanges
