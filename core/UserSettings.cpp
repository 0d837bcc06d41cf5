#include "core/UserSettings.h"

#include <QFile>
#include <QFileInfo>

namespace quillaro::UserSettings {

QSettings open()
{
    return QSettings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro"));
}

bool save(QSettings &settings)
{
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return false;
    const QString file = settings.fileName();
    if (QFileInfo::exists(file))
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace quillaro::UserSettings
