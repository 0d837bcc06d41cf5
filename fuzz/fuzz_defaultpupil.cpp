// The reader of "DEFAUT.txt" on any bytes. Besides no crash, hang or
// undefined behaviour: a default pupil read has usable names that name
// their files, and once written back reads back the same; it is read from
// the first two lines only.

#include "records/Mistakes.h"
#include "records/RecordText.h"
#include "records/ResultStore.h"
#include "FuzzSupport.h"

using namespace quillaro;
using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzzing::bytesOf(data, size);
    const std::optional<DefaultPupil> read = ResultStore::defaultPupilIn(bytes);
    const QStringList lines = RecordText::linesOf(bytes);
    const std::optional<DefaultPupil> fromTwoLines = ResultStore::defaultPupilIn(RecordText::linesText(lines.mid(0, 2)));
    require(read.has_value() == fromTwoLines.has_value()
                && (!read || (read->className == fromTwoLines->className && read->pupilName == fromTwoLines->pupilName)),
            "only the first two lines count");
    if (!read)
        return 0;
    require(classNameProblem(read->className).isEmpty() && pupilNameProblem(read->pupilName).isEmpty(),
            "a default pupil read has usable names");
    require(!ResultStore::pupilListFileName(read->className).isEmpty()
                && !ResultStore::resultsFileName(read->pupilName).isEmpty()
                && !MistakeStore::fileName(read->pupilName).isEmpty(),
            "a default pupil read names its files");
    const std::optional<DefaultPupil> again =
        ResultStore::defaultPupilIn(RecordText::linesText({read->className, read->pupilName}));
    require(again && again->className == read->className && again->pupilName == read->pupilName,
            "a default pupil written back reads back the same");
    return 0;
}
