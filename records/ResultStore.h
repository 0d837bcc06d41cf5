#pragma once
// The record store: the files of the data folder and the one set of
// operations that names, reads, writes and deletes them. Each kind of file
// and each shared mechanism has its own unit; this header gathers them for
// the windows that use several.
//
//   records/DataFolder.h        where the files live
//   records/ServerView.h        a file as the file server holds it now
//   records/NameRules.h         which class and pupil names a file can bear
//   records/RecordText.h        Windows-1252 text, CR LF lines, atomic rewrites
//   records/FileLock.h          the lock of a file, changes made under it
//   records/NameLists.h         "CLASSES.txt" and "ELEVES<class>.txt"
//   records/ResultLine.h        one result line, written and read back
//   records/ResultsStream.h     the readers of a results file's bytes
//   records/ResultsFile.h       "<pupil>.txt"
//   records/DefaultPupilFile.h  "DEFAUT.txt"

#include "records/DataFolder.h"
#include "records/DefaultPupilFile.h"
#include "records/FileLock.h"
#include "records/NameLists.h"
#include "records/NameRules.h"
#include "records/ResultLine.h"
#include "records/ResultsFile.h"
