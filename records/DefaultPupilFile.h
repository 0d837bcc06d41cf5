#pragma once
// "DEFAUT.txt": the class and the pupil the first page shows at start, on
// two lines.

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace quillaro {

struct DefaultPupil
{
    QString className;
    QString pupilName;
};

namespace ResultStore {

// The default pupil held by these bytes: absent when they have fewer than
// two lines or name a class or pupil that the name check refuses.
std::optional<DefaultPupil> defaultPupilIn(QByteArrayView bytes);
// Absent when "DEFAUT.txt" is missing, or as above.
std::optional<DefaultPupil> loadDefaultPupil();
bool saveDefaultPupil(const QString &className, const QString &pupilName);
// True when no "DEFAUT.txt" is left (deleted, or there was none).
bool removeDefaultPupil();

} // namespace ResultStore
} // namespace quillaro
