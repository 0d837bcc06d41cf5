#pragma once
// The files the benchmark makes, and the plain reads and writes its rows
// are measured against.

#include "records/ResultStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bench {

// That many result records of every level, as they stand in a results file.
QByteArray records(int count);

// The record the append rows add: level 9, 84, tables 4 and 9.
quillaro::ResultRecord appendedRecord();

void writeBytes(const QString &name, const QByteArray &bytes);

// The time, in ms, to read these files whole with plain reads.
double plainRead(const QStringList &files);

// The time, in ms, to read the file in pieces, keeping nothing: the least
// a reader must do.
double readInPieces(const QString &name);

} // namespace bench
