// The merge of a list file with the names a dialog adds, as it is done
// under the file's lock: the input is the list file, then a NUL byte, then
// the names added, one a line. Besides no crash, hang or undefined
// behaviour: every line of the file is kept, as many times as it stood
// there; every name added is there once more only when it was missing;
// the list is in alphabetical order; merging again changes nothing; the
// list written reads back as it was and holds every name added.

#include "records/NameChoice.h"
#include "records/RecordText.h"
#include "records/ResultStore.h"
#include "FuzzSupport.h"

using namespace quillaro;
using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzzing::TwoParts parts = fuzzing::splitAtNul(fuzzing::bytesOf(data, size));
    QStringList lines = RecordText::linesOf(parts.first);
    // The dialogs only add usable names (the lock's writer refuses others).
    const QStringList added = NameLists::namesIn(parts.second, classNameProblem);
    const QStringList list = NameLists::merged(lines, added);

    lines.removeAll(QString());
    QStringList missing;
    for (const QString &name : added)
        if (!lines.contains(name) && !missing.contains(name))
            missing << name;
    require(list.size() == lines.size() + missing.size(), "the lines and the missing names, nothing else");
    for (const QString &line : lines)
        require(list.count(line) == lines.count(line), "every line of the file is kept");
    for (const QString &name : missing)
        require(list.count(name) == 1, "a missing name is added once");
    for (qsizetype i = 1; i < list.size(); ++i)
        require(!NameChoice::before(list.at(i), list.at(i - 1)), "the list is in alphabetical order");
    require(NameLists::merged(list, added) == list, "merging again changes nothing");

    const QByteArray written = RecordText::linesText(list);
    require(RecordText::linesOf(written) == list, "the list written reads back as it was");
    const QStringList usable = NameLists::namesIn(written, classNameProblem);
    for (const QString &name : added)
        require(usable.contains(name), "every name added is read back");
    return 0;
}
