#include "core/TeacherPassword.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>

namespace quillaro::TeacherPassword {

namespace {
const char *const kBuiltIn = "KT58MWDH";
const QString kKey = QStringLiteral("enseignant/motDePasse");
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;

QSettings settings()
{
    return QSettings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro"));
}

// Compares without stopping at the first difference, so that the time
// taken tells nothing about where the texts differ.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? uchar(a[i]) : 0;
        const unsigned char y = i < b.size() ? uchar(b[i]) : 0;
        diff |= uchar(x ^ y);
    }
    return diff == 0;
}

// "pbkdf2-sha256$<iterations>$<salt, base64>$<digest, base64>"
QString encode(int iterations, const QByteArray &salt, const QByteArray &digest)
{
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(digest.toBase64())}
        .join(QLatin1Char('$'));
}
} // namespace

QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    QByteArray out;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    for (quint32 block = 1; out.size() < length; ++block) {
        QByteArray counter(4, '\0');
        counter[0] = char((block >> 24) & 0xFF);
        counter[1] = char((block >> 16) & 0xFF);
        counter[2] = char((block >> 8) & 0xFF);
        counter[3] = char(block & 0xFF);
        mac.reset();
        mac.addData(salt);
        mac.addData(counter);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = char(t[k] ^ u[k]);
        }
        out += t;
    }
    return out.left(length);
}

bool matches(const QString &typed)
{
    const QByteArray typedBytes = typed.toUtf8();
    const QString stored = settings().value(kKey).toString();
    if (stored.isEmpty())
        return sameBytes(typedBytes, QByteArray(kBuiltIn));
    const QStringList parts = stored.split(QLatin1Char('$'));
    bool ok = false;
    const int iterations = parts.size() == 4 ? parts[1].toInt(&ok) : 0;
    if (parts.size() != 4 || parts[0] != kScheme || !ok || iterations < 1)
        return false; // a damaged setting lets nobody in
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray digest = QByteArray::fromBase64(parts[3].toLatin1());
    if (digest.isEmpty())
        return false;
    return sameBytes(pbkdf2Sha256(typedBytes, salt, iterations, int(digest.size())), digest);
}

bool isStartingPassword()
{
    return settings().value(kKey).toString().isEmpty();
}

bool change(const QString &newPassword)
{
    QByteArray salt(kSaltBytes, '\0');
    for (char &byte : salt)
        byte = char(QRandomGenerator::system()->bounded(256));
    const QByteArray digest = pbkdf2Sha256(newPassword.toUtf8(), salt, kIterations, kDigestBytes);
    QSettings s = settings();
    s.setValue(kKey, encode(kIterations, salt, digest));
    s.sync();
    return s.status() == QSettings::NoError;
}

void reset()
{
    QSettings s = settings();
    s.remove(kKey);
    s.sync();
}

} // namespace quillaro::TeacherPassword
