/*
 * Checks typed texts against the teacher password held in the user settings and replaces or
 * forgets it. storedPassword() reads the setting through readSetting() and readDigest(), which
 * sort it into the built-in password, a parsed digest or damage. matches() then compares either
 * the UTF-8 bytes or a PBKDF2 digest. change() writes a fresh salt and digest in the same
 * '$'-separated text that readDigest() parses, and reset() removes the key.
 */
#include "core/TeacherPassword.h"

#include "core/UserSettings.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>
#include <QVariant>

#include <optional>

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
    // A size difference sets a bit from the start, and the loop still runs over the longer length
    // with zeros filling in past the end of the shorter array.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? uchar(a[i]) : 0;
        const unsigned char y = i < b.size() ? uchar(b[i]) : 0;
        diff |= uchar(x ^ y);
    }
    return diff == 0;
}

// The whole number of a text of digits as QString::number() writes it, or -1.
int plainNumber(QStringView text)
{
    // At most nine digits keeps the number below the int limit (999999999), and a leading zero is
    // rejected: "0100" gives -1, "100000" gives 100000.
    if (text.isEmpty() || text.size() > 9 || (text.size() > 1 && text[0] == QLatin1Char('0')))
        return -1;
    int n = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = 10 * n + (c.unicode() - '0');
    }
    return n;
}

// The bytes of a text exactly as QByteArray::toBase64() writes them.
std::optional<QByteArray> plainBase64(QStringView text)
{
    const QByteArray latin = text.toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(latin, QByteArray::AbortOnBase64DecodingErrors);
    // Re-encoding must give the same text, so padding left out, spaces or other non-canonical
    // forms are damage. Comparing back from Latin-1 rejects characters that toLatin1() cannot
    // carry.
    if (!decoded || decoded.decoded.toBase64() != latin || QString::fromLatin1(latin) != text)
        return std::nullopt;
    return decoded.decoded;
}

StoredPassword readDigest(QStringView text)
{
    StoredPassword damaged;
    damaged.kind = StoredPassword::Damaged;
    // An extra '$' anywhere gives more than four parts, which is damage.
    const QList<QStringView> parts = text.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return damaged;
    // An iteration count that would make the check too weak or too slow is
    // damage too.
    const int iterations = plainNumber(parts[1]);
    if (iterations < minIterations || iterations > maxIterations)
        return damaged;
    const auto salt = plainBase64(parts[2]);
    const auto digest = plainBase64(parts[3]);
    // A decoded salt shorter than 8 bytes, or a digest other than 32 bytes, is damage even when
    // the base64 is well formed.
    if (!salt || !digest || salt->size() < 8 || digest->size() != kDigestBytes)
        return damaged;
    return StoredPassword{StoredPassword::Digest, iterations, *salt, *digest};
}

StoredPassword storedPassword()
{
    const QSettings settings = UserSettings::open();
    // Only a missing key gives the default StoredPassword, whose kind is Starting; any value
    // present goes through readSetting(), even an empty one.
    if (!settings.contains(kKey))
        return {};
    const QVariant value = settings.value(kKey);
    return readSetting(&value);
}
} // namespace

QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    QByteArray out;
    // The password is the HMAC key for every block; reset() clears the data fed in so far and
    // leaves that key in place.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // Each block gives 32 bytes, so length 32 needs only block 1, and length 40 needs blocks 1 and
    // 2, cut to 40 by left(). A length of zero or less runs no block and gives an empty array.
    for (quint32 block = 1; out.size() < length; ++block) {
        // The block index goes in as four bytes, most significant first: block 1 is 00 00 00 01.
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
        // With one iteration (or fewer) the block is just the first HMAC. Each later round feeds
        // the previous output back in and XORs it into the block.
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

StoredPassword readSetting(const QVariant *value)
{
    if (!value)
        return {};
    // A setting the program did not write (made by hand, cut short) lets
    // nobody in: the value must be one text, not a list or any other type.
    if (value->metaType().id() != QMetaType::QString) {
        StoredPassword damaged;
        damaged.kind = StoredPassword::Damaged;
        return damaged;
    }
    return readDigest(value->toString());
}

QString digestText(int iterations, const QByteArray &salt, const QByteArray &digest)
{
    // The same four parts, in the same order, that readDigest() checks.
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(digest.toBase64())}
        .join(QLatin1Char('$'));
}

bool matches(const QString &typed, const StoredPassword &stored)
{
    switch (stored.kind) {
    case StoredPassword::Starting:
        // The built-in password is compared byte for byte with the UTF-8 of the typed text, so
        // case matters.
        return sameBytes(typed.toUtf8(), QByteArray(kBuiltIn));
    case StoredPassword::Digest:
        return sameBytes(pbkdf2Sha256(typed.toUtf8(), stored.salt, stored.iterations, kDigestBytes), stored.digest);
    case StoredPassword::Damaged:
        // Damaged, and any kind not handled above, reaches the final false.
        break;
    }
    return false;
}

bool matches(const QString &typed)
{
    return matches(typed, storedPassword());
}

bool isStartingPassword()
{
    return storedPassword().kind == StoredPassword::Starting;
}

bool change(const QString &newPassword)
{
    QByteArray salt(kSaltBytes, '\0');
    // Sixteen bytes, each drawn from 0 to 255 by the system generator, so every change gets a new
    // salt.
    for (char &byte : salt)
        byte = char(QRandomGenerator::system()->bounded(256));
    const QByteArray digest = pbkdf2Sha256(newPassword.toUtf8(), salt, iterations, kDigestBytes);
    QSettings s = UserSettings::open();
    s.setValue(kKey, digestText(iterations, salt, digest));
    // The result of save() is what the caller sees; a failed write leaves the caller to report it.
    return UserSettings::save(s);
}

void reset()
{
    QSettings s = UserSettings::open();
    // Removing the key makes storedPassword() report Starting again. Unlike change(), the result
    // of save() is not returned.
    s.remove(kKey);
    UserSettings::save(s);
}

} // namespace quillaro::TeacherPassword
