// The readers of the class list and of a pupil list on any list file, and
// what the removal of a name writes. Besides no crash, hang or undefined
// behaviour: every name read is usable as a class or pupil name and names
// its files; the names read, written back, read back the same; every line
// of the file, written back, reads back as it was; removing a name, once
// written, leaves exactly the other names read, in order.

#include "records/Mistakes.h"
#include "records/RecordText.h"
#include "records/ResultStore.h"
#include "FuzzSupport.h"

using namespace quillaro;
using fuzzing::require;

namespace {

void checkList(QByteArrayView bytes, NameLists::NameCheck check, bool pupils, bool removeFirst)
{
    const QStringList names = NameLists::namesIn(bytes, check);
    for (const QString &name : names) {
        require(check(name).isEmpty(), "the names read are usable");
        if (pupils)
            require(!ResultStore::resultsFileName(name).isEmpty() && !MistakeStore::fileName(name).isEmpty(),
                    "a pupil read names its files");
        else
            require(!ResultStore::pupilListFileName(name).isEmpty(), "a class read names its pupil list");
    }
    require(NameLists::namesIn(RecordText::linesText(names), check) == names,
            "the names read, written back, read back the same");

    if (names.isEmpty())
        return;
    QStringList lines = RecordText::linesOf(bytes);
    lines.removeAll(QString());
    const QString name = removeFirst ? names.first() : names.last();
    const QStringList kept = NameLists::without(lines, name);
    QStringList left = names;
    left.removeAll(name);
    require(NameLists::namesIn(RecordText::linesText(kept), check) == left,
            "removing a name leaves the other names, in order");
    require(RecordText::linesOf(RecordText::linesText(kept)) == kept, "the lines kept read back as they were");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzzing::bytesOf(data, size);
    // Each input is read as the class list or as a pupil list, and loses
    // its first or its last name, as its bytes choose.
    fuzzing::Draw draw(bytes);
    const bool pupils = draw.next(2) == 0;
    checkList(bytes, pupils ? pupilNameProblem : classNameProblem, pupils, draw.next(2) == 0);
    return 0;
}
