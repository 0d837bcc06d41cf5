#include "records/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace quillaro::ResultStore {

namespace {
QString g_dataFolder;
}

void setDataFolder(const QString &folder)
{
    g_dataFolder = folder;
}

QString dataFolder()
{
    return g_dataFolder;
}

QString filePath(const QString &fileName)
{
    if (g_dataFolder.isEmpty() || fileName.isEmpty())
        return fileName;
    return QDir(g_dataFolder).filePath(fileName);
}

QString dataFolderProblem(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return QStringLiteral("Le dossier « %1 » n'existe pas (ou le partage réseau n'est pas joignable).")
            .arg(QDir::toNativeSeparators(folder));
    // Rights on a network share are only known by trying.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".quillaro-essai-XXXXXX")));
    if (!probe.open() || probe.write("ok") != 2 || !probe.flush())
        return QStringLiteral("Le dossier « %1 » ne peut pas être écrit (dossier protégé ou disque plein ?).")
            .arg(QDir::toNativeSeparators(folder));
    return {};
}

} // namespace quillaro::ResultStore
