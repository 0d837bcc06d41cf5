// A small program that uses the record store on one data folder, started
// several times at once by the shared folder tests, as several computers of
// a classroom would:
//
//   store_worker add-pupils <folder> <class> <name>...
//       adds each name to the class's pupil list, one change per name, as
//       the pupil dialog's OK does, printing "ok <name>" for every name it
//       reports saved, "occupe <name>" when the list stayed locked by
//       another computer, "echec <name>" for any other failure;
//   store_worker append <folder> <pupil> <writer> <count>
//       appends <count> results to the pupil's file, each told apart by the
//       writer's level (3 + writer) and its date (1 January 2000 + i days),
//       printing "ok <i>" for every result it reports saved and "echec <i>"
//       for every other; it stops after 20 failures in a row;
//   store_worker hold <folder> <file> <milliseconds>
//       takes the lock of that record file as every change does, prints
//       "tenu" once it holds it (or "libre" when it could not), keeps it
//       that long, then prints "intact" when its lock file is still the one
//       it made, "perdu" when another computer took it meanwhile.
//
// The environment variable STORE_WORKER_LOCK_WAIT, when set, is how long
// (ms) a change waits for a lock another computer holds.
//
// The exit code is 0 when every change worked, 3 otherwise.

#include "WorkerRecords.h"

#include "records/FileLock.h"
#include "records/ResultStore.h"
#include "records/ServerView.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <cstdio>

using namespace quillaro;

namespace {

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

int addPupils(const QString &className, const QStringList &names)
{
    int code = 0;
    for (const QString &name : names) {
        if (ResultStore::addPupilNames(className, {name})) {
            say(QStringLiteral("ok ") + name);
            continue;
        }
        say((ResultStore::lastChangeWasBusy() ? QStringLiteral("occupe ") : QStringLiteral("echec ")) + name);
        code = 3;
    }
    return code;
}

int append(const QString &pupil, int writer, int count)
{
    int code = 0;
    int failuresInARow = 0;
    for (int i = 0; i < count && failuresInARow < 20; ++i) {
        const bool saved = ResultStore::appendResult(pupil, testing::workerRecord(writer, i));
        say(QStringLiteral("%1 %2").arg(saved ? QStringLiteral("ok") : QStringLiteral("echec")).arg(i));
        failuresInARow = saved ? 0 : failuresInARow + 1;
        if (!saved)
            code = 3;
    }
    return code;
}

QByteArray lockFileContent(const QString &path)
{
    QByteArray bytes;
    return ServerView::readWhole(FileLock::lockFileName(path), &bytes) == ServerView::ReadOutcome::Read ? bytes
                                                                                                        : QByteArray();
}

int hold(const QString &fileName, int milliseconds)
{
    const QString path = ResultStore::filePath(fileName);
    const FileLock lock(path);
    if (!lock.held()) {
        say(QStringLiteral("libre"));
        return 3;
    }
    const QByteArray mine = lockFileContent(path);
    say(QStringLiteral("tenu"));
    QThread::msleep(milliseconds);
    const bool intact = !mine.isEmpty() && lockFileContent(path) == mine;
    say(intact ? QStringLiteral("intact") : QStringLiteral("perdu"));
    return intact ? 0 : 3;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4)
        return 2;
    ResultStore::setDataFolder(args.at(2));
    bool waitGiven = false;
    const int wait = qEnvironmentVariableIntValue("STORE_WORKER_LOCK_WAIT", &waitGiven);
    if (waitGiven)
        ResultStore::setLockWait(wait);
    const QString mode = args.at(1);
    if (mode == QLatin1String("add-pupils"))
        return addPupils(args.at(3), args.mid(4));
    if (mode == QLatin1String("append") && args.size() == 6)
        return append(args.at(3), args.at(4).toInt(), args.at(5).toInt());
    if (mode == QLatin1String("hold") && args.size() == 5)
        return hold(args.at(3), args.at(4).toInt());
    return 2;
}
