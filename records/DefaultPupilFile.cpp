/*
 * Reads and writes DEFAUT.txt in the data folder: loading reads the server's current copy whole
 * and lets defaultPupilIn apply the name checks, saving checks both names before taking the file's
 * lock and writing both lines in one step, and removal goes through removeUnderLock.
 */
#include "records/DefaultPupilFile.h"

#include "records/DataFolder.h"
#include "records/FileLock.h"
#include "records/NameRules.h"
#include "records/RecordText.h"
#include "records/ServerView.h"


namespace quillaro::ResultStore {

namespace {
const QString defaultFile = QStringLiteral("DEFAUT.txt");
}

std::optional<DefaultPupil> defaultPupilIn(QByteArrayView bytes)
{
    const QStringList lines = RecordText::linesOf(bytes);
    // Lines after the second are ignored.
    if (lines.size() < 2 || !classNameProblem(lines.at(0)).isEmpty()
        || !pupilNameProblem(lines.at(1)).isEmpty())
        return std::nullopt;
    return DefaultPupil{lines.at(0), lines.at(1)};
}

std::optional<DefaultPupil> loadDefaultPupil()
{
    QByteArray bytes;
    if (ServerView::readWhole(filePath(defaultFile), &bytes) != ServerView::ReadOutcome::Read)
        return std::nullopt;
    return defaultPupilIn(bytes);
}

bool saveDefaultPupil(const QString &className, const QString &pupilName)
{
    // The busy flag is cleared first, so a refusal by the name check does not report the previous
    // change's busy state.
    FileLock::startChange();
    if (!classNameProblem(className).isEmpty() || !pupilNameProblem(pupilName).isEmpty())
        return false;
    const QString path = filePath(defaultFile);
    const FileLock lock(path);
    return lock.held() && RecordText::writeLinesAtomically(path, {className, pupilName});
}

bool removeDefaultPupil()
{
    return removeUnderLock(filePath(defaultFile));
}

} // namespace quillaro::ResultStore
