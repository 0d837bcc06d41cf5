#pragma once
// The records that store_worker appends in its "append" mode, told apart by
// the writer (its level: 3 + writer) and their number i (their date:
// 1 January 2000 + i days), so that a test knows every line it must find.

#include "records/ResultStore.h"

namespace testing {

inline quillaro::ResultRecord workerRecord(int writer, int i)
{
    quillaro::ResultRecord record;
    record.level = 3 + writer;
    record.score = i % 101;
    record.date = QDate(2000, 1, 1).addDays(i);
    record.tables.chosen[2] = record.tables.chosen[5] = true;
    return record;
}

inline QString workerLine(int writer, int i)
{
    return quillaro::ResultStore::formatResultLine(workerRecord(writer, i));
}

} // namespace testing
