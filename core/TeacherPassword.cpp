#include "core/TeacherPassword.h"

#include "core/UserSettings.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace quillaro::TeacherPassword {

namespace {
const char *const kBuiltIn = "KT58MWDH";
const QString kKey = QStringLiteral("enseignant/motDePasse");
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;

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
    const QString stored = UserSettings::open().value(kKey).toString();
    if (stored.isEmpty())
        return sameBytes(typedBytes, QByteArray(kBuiltIn));
    // A setting that is not a digest this program writes is damaged: it
    // lets nobody in. So does an iteration count that would make the check
    // too weak or too slow.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < minIterations || iterations > maxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto digest = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !digest || salt.decoded.size() < 8 || digest.decoded.size() != kDigestBytes)
        return false;
    return sameBytes(pbkdf2Sha256(typedBytes, salt.decoded, iterations, kDigestBytes), digest.decoded);
}

bool isStartingPassword()
{
    return UserSettings::open().value(kKey).toString().isEmpty();
}

bool change(const QString &newPassword)
{
    QByteArray salt(kSaltBytes, '\0');
    for (char &byte : salt)
        byte = char(QRandomGenerator::system()->bounded(256));
    const QByteArray digest = pbkdf2Sha256(newPassword.toUtf8(), salt, iterations, kDigestBytes);
    QSettings s = UserSettings::open();
    s.setValue(kKey, encode(iterations, salt, digest));
    return UserSettings::save(s);
}

void reset()
{
    QSettings s = UserSettings::open();
    s.remove(kKey);
    UserSettings::save(s);
}

} // namespace quillaro::TeacherPassword
