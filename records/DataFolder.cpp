/*
 * Keeps the chosen data folder and the identity it had when chosen, its device number and file
 * system type, in file-scope globals that every function here reads. filePath builds each record
 * path from the folder; dataFolderAwayProblem, which makeFolderInDataFolder checks first, compares
 * the folder's current stat against the stored identity. sharedMountProblem finds the folder's
 * mount in /proc/self/mountinfo and judges its options through mountOptionProblem. The identity is
 * only known once setDataFolder has run on a reachable folder.
 */
#include "records/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

namespace quillaro::ResultStore {

namespace {

QString g_dataFolder;

// The file system the data folder was on when it was chosen: a share that
// goes away leaves its empty mount point on the local disk, where nothing
// must be written.
struct FolderIdentity
{
    bool known = false;
    dev_t device = 0;
    qint64 type = 0;
};
FolderIdentity g_dataFolderIdentity;

// Gives an identity with known false when stat or statfs fails, which makes dataFolderAwayProblem
// skip the device comparison.
FolderIdentity identityOf(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat status {};
    struct statfs system {};
    if (::stat(name.constData(), &status) != 0 || ::statfs(name.constData(), &system) != 0)
        return {};
    return FolderIdentity{true, status.st_dev, qint64(system.f_type)};
}

} // namespace

void setDataFolder(const QString &folder)
{
    g_dataFolder = folder;
    // The identity is taken now: if the folder cannot be read at this moment, known stays false
    // and later checks only test that the folder exists and is a directory.
    g_dataFolderIdentity = folder.isEmpty() ? FolderIdentity() : identityOf(folder);
}

QString dataFolderAwayProblem()
{
    if (g_dataFolder.isEmpty())
        return {};
    const QString shown = QDir::toNativeSeparators(g_dataFolder);
    const QByteArray name = QFile::encodeName(g_dataFolder);
    struct stat status {};
    // stat follows the path, so a missing path and a path that is not a directory both give the
    // "introuvable" text.
    if (::stat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return QStringLiteral("le dossier des classes « %1 » est introuvable (le partage réseau n'est pas joignable ?).")
            .arg(shown);
    if (g_dataFolderIdentity.known && status.st_dev != g_dataFolderIdentity.device) {
        // Another device: the same kind of file system mounted again is
        // the share back; any other is what lies under its mount point.
        const FolderIdentity now = identityOf(g_dataFolder);
        // A device change with the same file system type is taken as the share mounted again, and
        // the new identity replaces the stored one so later calls compare against it; the local
        // disk under an empty mount point has another type and gives the error.
        if (now.known && now.type == g_dataFolderIdentity.type) {
            g_dataFolderIdentity = now;
            return {};
        }
        return QStringLiteral("le dossier des classes « %1 » n'est plus sur le partage réseau où il a été choisi "
                              "(partage démonté ?).")
            .arg(shown);
    }
    return {};
}

QString mountOptionProblem(const QString &type, const QStringList &options)
{
    struct Untrusted
    {
        QStringList types;
        QString option;
        const char *why;
    };
    static const char *const ownCopy = "qui laisse chaque poste travailler sur sa propre copie des fichiers";
    // Each row pairs the file system types it applies to with one option; the first matching row
    // gives the text. The version 2 rows apply only to type "nfs".
    static const Untrusted untrusted[] = {
        {{QStringLiteral("cifs"), QStringLiteral("smb3")}, QStringLiteral("cache=loose"), ownCopy},
        {{QStringLiteral("cifs"), QStringLiteral("smb3")}, QStringLiteral("cache=singleclient"), ownCopy},
        {{QStringLiteral("cifs"), QStringLiteral("smb3")}, QStringLiteral("cache=ro"), ownCopy},
        {{QStringLiteral("nfs"), QStringLiteral("nfs4")}, QStringLiteral("nocto"),
         "qui ne fait pas relire les fichiers au serveur quand un poste les ouvre"},
        {{QStringLiteral("nfs")}, QStringLiteral("vers=2"), "qui ne sait pas créer un verrou de façon sûre"},
        {{QStringLiteral("nfs")}, QStringLiteral("nfsvers=2"), "qui ne sait pas créer un verrou de façon sûre"},
    };
    // Options are compared as whole entries, so "cache=strict" or "vers=3" match no row.
    for (const Untrusted &u : untrusted)
        if (u.types.contains(type) && options.contains(u.option))
            return QStringLiteral("est sur un partage réseau (%1) monté avec l'option « %2 », %3")
                .arg(type, u.option, QString::fromUtf8(u.why));
    return {};
}

QString sharedMountProblem(const QString &folder)
{
    struct stat status {};
    if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return {};
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    // Written as mountinfo's third field writes it, for instance "0:53".
    const QByteArray device = QByteArray::number(major(status.st_dev)) + ':' + QByteArray::number(minor(status.st_dev));
    // Fields: id, parent, major:minor, root, mount point, options, optional
    // fields, "-", type, source, the file system's own options. The last
    // mount of that device is the one on top.
    QString problem;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The optional fields vary in number, so the type, source and file system options are
        // found after the "-": at dash+1, dash+2 and dash+3. Lines too short, such as the empty
        // one after the last newline, are skipped.
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 6 || fields.at(2) != device || dash < 0 || dash + 3 >= fields.size())
            continue;
        // The mount's own options and the file system's options are joined, so an option found in
        // either place counts.
        const QStringList options = QString::fromUtf8(fields.at(5) + ',' + fields.at(dash + 3)).split(QLatin1Char(','));
        const QString why = mountOptionProblem(QString::fromUtf8(fields.at(dash + 1)), options);
        // Overwritten for each mount of the device, so the last one decides, and it clears a
        // problem found on an earlier line.
        problem = why.isEmpty() ? QString()
                                : QStringLiteral("Le dossier « %1 » %2 : si plusieurs postes l'utilisent, des noms ou "
                                                 "des résultats enregistrés sur l'un pourraient être perdus. Demandez "
                                                 "que le partage soit monté sans cette option.")
                                      .arg(QDir::toNativeSeparators(folder), why);
    }
    return problem;
}

bool makeFolderInDataFolder(const QString &name)
{
    if (!dataFolderAwayProblem().isEmpty())
        return false;
    // With no data folder set, the folder is made in the working directory; an existing directory
    // counts as success without calling mkdir.
    const QDir folder(g_dataFolder.isEmpty() ? QDir::currentPath() : g_dataFolder);
    return QFileInfo(folder.filePath(name)).isDir() || folder.mkdir(name);
}

QString dataFolder()
{
    return g_dataFolder;
}

QString filePath(const QString &fileName)
{
    // An empty name is returned as is, so it never becomes the data folder's own path.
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
    // All two bytes must be written and flushed: a full disk may only fail at flush. The probe
    // file is removed when it goes out of scope.
    if (!probe.open() || probe.write("ok") != 2 || !probe.flush())
        return QStringLiteral("Le dossier « %1 » ne peut pas être écrit (dossier protégé ou disque plein ?).")
            .arg(QDir::toNativeSeparators(folder));
    return {};
}

} // namespace quillaro::ResultStore
