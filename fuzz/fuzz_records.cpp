// The list and result readers of the record store on any file content: the
// class list, a pupil list, a results file, the level key of each of its
// lines and its fields read back. Besides no crash, hang or undefined
// behaviour: every name a list reader accepts can be written back and reads
// back the same, and removing one name keeps all the others in order.

#include "records/ClassResults.h"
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
    const QString className = QStringLiteral("CM1");
    const QString pupil = QStringLiteral("Léa");
    fuzzing::writeFile(QStringLiteral("CLASSES.txt"), data, size);
    fuzzing::writeFile(pupilListFileName(className), data, size);
    fuzzing::writeFile(resultsFileName(pupil), data, size);

    const QStringList classes = loadClassNames();
    const QStringList pupils = loadPupilNames(className);
    for (const QString &name : classes)
        require(classNameProblem(name).isEmpty(), "class names read are usable");
    for (const QString &name : pupils)
        require(pupilNameProblem(name).isEmpty(), "pupil names read are usable");

    const QStringList lines = readResultLines(pupil);
    for (const QString &line : lines) {
        require(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
                "result lines hold no line end");
        const QString key = levelKey(line);
        require(key.size() <= line.size(), "the level key is part of the line");
        for (const QChar c : key)
            require(c.isDigit(), "the level key is digits");
        if (const auto entry = parseResultLine(line)) {
            require(entry->level >= 1 && entry->level <= 14 && entry->score >= 0 && entry->score <= 100
                        && entry->date.isValid(),
                    "a result line read back has its fields in range");
            require(entry->tables == entry->tables.trimmed(), "the tables read back are trimmed");
        }
    }
    require(readPupilEntries(pupil).size() <= lines.size(), "at most one record per line");
    require(lines.isEmpty() == readResultsText(pupil).isEmpty(), "a results text has lines");

    // The readers' stream visits whole records, each with at most one empty
    // line after it; the latest records, read from the end, are its end.
    QStringList visited;
    forEachResultLine(pupil, [&visited](const QString &line) {
        visited << line;
        return true;
    });
    QList<qsizetype> recordAt;
    for (qsizetype i = 0; i < visited.size(); ++i) {
        if (visited.at(i).isEmpty())
            require(i > 0 && !visited.at(i - 1).isEmpty(), "an empty line follows a record");
        else
            recordAt << i;
        require(visited.at(i).isEmpty() || isResultLine(visited.at(i)), "only whole records are visited");
    }
    for (int wanted : {1, 2, 5}) {
        const LatestResults latest = latestResultLines(pupil, wanted);
        const qsizetype from = recordAt.size() > wanted ? recordAt.at(recordAt.size() - wanted) : 0;
        require(latest.lines == visited.mid(from), "the latest records are the stream's end");
        require(latest.olderLeftOut == (recordAt.size() > wanted), "older records are said to be left out");
    }

    // Removing the first pupil keeps the others, in order.
    if (!pupils.isEmpty()) {
        QStringList left = pupils;
        left.removeAll(pupils.first());
        const bool emptied = removePupilFromClass(className, pupils.first());
        require(loadPupilNames(className) == left, "removing a pupil keeps the others");
        if (emptied)
            require(!hasPupilList(className), "an emptied list is deleted");
    }

    // What was read writes back and reads back the same.
    require(saveClassNames(classes), "class names read can be saved");
    require(loadClassNames() == classes, "saved class names read back the same");
    require(savePupilNames(className, pupils), "pupil names read can be saved");
    require(loadPupilNames(className) == pupils, "saved pupil names read back the same");
    return 0;
}
