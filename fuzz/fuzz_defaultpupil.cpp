// The default pupil reader on any "DEFAUT.txt": no crash, hang or undefined
// behaviour, and a default pupil that is read can be saved and reads back
// the same.

#include "records/ResultStore.h"
#include "FuzzSupport.h"

using namespace quillaro;
using namespace quillaro::ResultStore;
using fuzzing::require;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::enterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzing::writeFile(QStringLiteral("DEFAUT.txt"), data, size);
    const std::optional<DefaultPupil> read = loadDefaultPupil();
    if (!read)
        return 0;
    require(classNameProblem(read->className).isEmpty() && pupilNameProblem(read->pupilName).isEmpty(),
            "a default pupil read has usable names");
    require(!pupilListFileName(read->className).isEmpty() && !resultsFileName(read->pupilName).isEmpty(),
            "a default pupil read names its files");
    require(saveDefaultPupil(read->className, read->pupilName), "a default pupil read can be saved");
    const std::optional<DefaultPupil> again = loadDefaultPupil();
    require(again && again->className == read->className && again->pupilName == read->pupilName,
            "a saved default pupil reads back the same");
    return 0;
}
