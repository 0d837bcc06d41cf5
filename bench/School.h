#pragma once
// A large school in the working folder: 60 classes of 30 pupils with 300
// records each, for the rows that read a class's results.

#include <QString>
#include <QStringList>

namespace bench {

inline constexpr int schoolClasses = 60;
inline constexpr int classPupils = 30;
inline constexpr int pupilRecords = 300;

QString schoolClass(int c);
QString schoolPupil(int c, int p);

// Makes the school in the working folder (once).
void makeSchool();

// The files a class operation reads: its list and its pupils' results.
QStringList classFiles(int c);

// Shows class c and its pupil p on the first start page, the teacher's
// password given.
void chooseForTeacher(int c, int p);

} // namespace bench
