#include "core/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillaro::UserSettings {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The settings file holds the password digest: it is owner-only from the
// moment it exists. QSettings would create it readable by everyone (and
// keeps the permissions of the file it replaces), so it is made here
// first, empty, owner-only; one made by an older version is mended before
// it is rewritten.
void prepareOwnerOnly(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    if (QFileInfo::exists(fileName)) {
        if (QFile::permissions(fileName) != kOwnerOnly)
            QFile::setPermissions(fileName, kOwnerOnly);
        return;
    }
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
}

} // namespace

QSettings open()
{
    return QSettings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro"));
}

bool save(QSettings &settings)
{
    prepareOwnerOnly(settings.fileName());
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace quillaro::UserSettings
