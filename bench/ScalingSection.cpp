// The scaling of the results readers: the pupil viewer and the class
// viewer's listing over one results file of 1,000, 100,000 and 4,000,000
// records (about 200 MB), each in a process of its own (bench_viewer), with
// its time against reading the same file in pieces and its peak memory
// against a process showing the first start page only.

#include "BenchFiles.h"
#include "BenchTable.h"
#include "ChildRun.h"

#include "records/ResultStore.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace {

using namespace bench;
using namespace quillaro;

std::optional<ChildRun> runViewer(const QString &mode, const QString &folder)
{
    return runProbe(QStringLiteral("bench_viewer"), {mode}, folder);
}

void benchScaling()
{
    const QString root = workFolder();
    const QByteArray cycle = records(1000);  // 1,000 records, all levels
    // The baseline memory: the same program showing its first start page.
    QList<double> baseMiB;
    QList<std::pair<int, QString>> folders;
    for (int count : {1000, 100000, 4000000}) {
        const QString folder = QDir(root).filePath(QStringLiteral("echelle-%1").arg(count));
        QDir().mkpath(folder);
        QDir::setCurrent(folder);
        ResultStore::saveClassNames({QStringLiteral("CM1")});
        ResultStore::savePupilNames(QStringLiteral("CM1"), {QStringLiteral("Léa")});
        ResultStore::saveDefaultPupil(QStringLiteral("CM1"), QStringLiteral("Léa"));
        QFile file(ResultStore::resultsFileName(QStringLiteral("Léa")));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (int written = 0; written < count; written += 1000)
                file.write(cycle);
        file.close();
        folders << std::pair{count, folder};
    }
    QDir::setCurrent(root);
    for (int run = 0; run < 3; ++run)
        if (const auto none = runViewer(QStringLiteral("none"), folders.first().second))
            baseMiB << none->peakMiB;

    struct Reader
    {
        QString mode, name;
        double maxMs;
    };
    const Reader readers[] = {{QStringLiteral("pupil"), QStringLiteral("Lecteur de l'élève"), 1000},
                              {QStringLiteral("class"), QStringLiteral("Liste de la classe, niveau 4"), 3000}};
    for (const Reader &reader : readers) {
        for (const auto &[count, folder] : std::as_const(folders)) {
            QList<double> ms, mib, base;
            for (int run = 0; run < 3; ++run) {
                base << readInPieces(QDir(folder).filePath(ResultStore::resultsFileName(QStringLiteral("Léa"))));
                if (const auto child = runViewer(reader.mode, folder)) {
                    ms << child->ms;
                    mib << child->peakMiB;
                }
            }
            const QString size = QLocale(QLocale::French).toString(count);
            const bool absent = ms.isEmpty();
            addRow({QStringLiteral("%1, %2 résultats").arg(reader.name, size), unlessAbsent(absent, median(ms)),
                    median(base), QStringLiteral("ms"), Goal{Goal::Below, reader.maxMs}});
            addRow({QStringLiteral("  mémoire maximale"), unlessAbsent(absent, median(mib)), median(baseMiB),
                    QStringLiteral("Mio"), Goal{Goal::Below, 100}});
        }
    }
}

const Section section{"echelle", 60, benchScaling};

} // namespace
