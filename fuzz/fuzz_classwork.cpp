// The reader of a class's work file ("TRAVAIL<class>.txt") on any bytes,
// whole and through a device that hands them out in short pieces. Besides
// no crash, hang or undefined behaviour: both ways read the same work; each
// piece of work has its fields in range and usable pupil names; written
// back, each line and the whole file read back the same.

#include "records/ClassWorkFile.h"
#include "records/RecordText.h"
#include "records/ResultStore.h"
#include "FuzzSupport.h"

using namespace quillaro;
using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzzing::bytesOf(data, size);
    const QList<Assignment> work = ClassWorkFile::parse(bytes);

    fuzzing::PiecewiseDevice device(bytes, fuzzing::Draw(bytes));
    require(ClassWorkFile::read(device) == work, "a file read in pieces gives the same work");

    QStringList lines;
    for (const Assignment &a : work) {
        require(a.level >= 1 && a.level <= 14, "a level from 1 to 14");
        require(a.runs >= 1 && a.runs <= ClassWorkFile::kMaxRuns, "runs from 1 to 10");
        require(a.score >= 0 && a.score <= 100, "a score from 0 to 100");
        require(a.since.isValid(), "a real day");
        require(a.level > 2 || a.tables.isEmpty(), "no tables for levels 1 and 2");
        for (qsizetype i = 0; i < a.tables.size(); ++i)
            require(a.tables[i] >= 1 && a.tables[i] <= 9 && (i == 0 || a.tables[i - 1] < a.tables[i]),
                    "tables ascending, from 1 to 9");
        for (const QString &pupil : a.pupils)
            require(pupilNameProblem(pupil).isEmpty() && !pupil.contains(QLatin1Char('|')),
                    "every pupil named is a usable name");
        const QString line = ClassWorkFile::formatLine(a);
        require(ClassWorkFile::parseLine(line) == a, "a line written back reads back the same");
        lines << line;
    }
    require(ClassWorkFile::parse(RecordText::linesText(lines)) == work, "the file written back reads back the same");
    return 0;
}
