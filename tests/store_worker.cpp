// A small program that uses the record store on one data folder, started
// several times at once by the shared folder test, as several computers of
// a classroom would:
//
//   store_worker add-pupils <folder> <class> <name>...
//       adds each name to the class's pupil list, one change per name, as
//       the pupil dialog's OK does;
//   store_worker append <folder> <pupil> <writer> <count>
//       appends <count> results to the pupil's file, each told apart by the
//       writer's level (3 + writer) and its date (1 January 2000 + i days),
//       printing "ok <i>" for every result it reports saved and "echec <i>"
//       for every other; it stops after 20 failures in a row.
//
// The exit code is 0 when every change worked, 3 otherwise.

#include "records/ResultStore.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

using namespace quillaro;

namespace {

int addPupils(const QString &className, const QStringList &names)
{
    int code = 0;
    for (const QString &name : names)
        if (!ResultStore::addPupilNames(className, {name}))
            code = 3;
    return code;
}

int append(const QString &pupil, int writer, int count)
{
    int code = 0;
    int failuresInARow = 0;
    for (int i = 0; i < count && failuresInARow < 20; ++i) {
        ResultRecord record;
        record.level = 3 + writer;
        record.score = i % 101;
        record.date = QDate(2000, 1, 1).addDays(i);
        record.tables.chosen[2] = record.tables.chosen[5] = true;
        const bool saved = ResultStore::appendResult(pupil, record);
        std::printf("%s %d\n", saved ? "ok" : "echec", i);
        std::fflush(stdout);
        failuresInARow = saved ? 0 : failuresInARow + 1;
        if (!saved)
            code = 3;
    }
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4)
        return 2;
    ResultStore::setDataFolder(args.at(2));
    if (args.at(1) == QLatin1String("add-pupils"))
        return addPupils(args.at(3), args.mid(4));
    if (args.at(1) == QLatin1String("append") && args.size() == 6)
        return append(args.at(3), args.at(4).toInt(), args.at(5).toInt());
    return 2;
}
