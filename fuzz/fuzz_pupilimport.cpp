// The reader of a pupil list to import, on any bytes, in memory: no crash,
// hang or undefined behaviour; every name found is non-empty with no blank
// around it; the names judged addable are usable, not too long and each
// found once.

#include "records/PupilListImport.h"
#include "records/ResultStore.h"
#include "FuzzSupport.h"

#include <QSet>

using namespace quillaro;
using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PupilListReading reading =
        readPupilList(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    require(reading.problem.isEmpty() || reading.names.isEmpty(), "a list that cannot be read gives no name");
    for (const QString &name : reading.names)
        require(!name.isEmpty() && name == name.trimmed(), "a name found is trimmed and not empty");
    const QList<ImportCandidate> judged = judgeImportedNames(reading.names, {QStringLiteral("Hugo")});
    require(judged.size() == reading.names.size(), "every name found is judged");
    QSet<QString> added;
    for (const ImportCandidate &candidate : judged) {
        if (!candidate.refusal.isEmpty())
            continue;
        require(pupilNameProblem(candidate.name).isEmpty() && nameLengthProblem(candidate.name).isEmpty(),
                "a name judged addable keeps the name rules");
        require(!added.contains(candidate.name) && candidate.name != QLatin1String("Hugo"),
                "a name judged addable is new");
        added.insert(candidate.name);
    }
    return 0;
}
