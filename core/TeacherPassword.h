#pragma once
// The teacher password. Until the teacher sets one, the password is the
// built-in "KT58MWDH". A password set by the teacher is kept in the user
// settings only as a salted PBKDF2-HMAC-SHA256 digest, never in clear.

#include <QByteArray>
#include <QString>

class QVariant;

namespace quillaro::TeacherPassword {

// The PBKDF2 iterations of a new digest, and the range a stored digest's
// count must lie in: outside it (or with a salt or digest that is not one)
// the setting is damaged and lets nobody in. The upper bound keeps a check
// within about a second on the school computers the program targets.
constexpr int iterations = 100000;
constexpr int minIterations = 10000;
constexpr int maxIterations = 250000;

// What the password setting holds.
struct StoredPassword
{
    enum Kind {
        Starting, // no setting: the built-in password applies
        Digest,   // a digest as change() writes it
        Damaged   // anything else: nobody gets in
    };
    Kind kind = Starting;
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

// Reads the setting's value as the settings give it, `value` being null
// when there is no setting. Only the absence of the setting means the
// starting password; a digest is a text exactly as change() writes it,
// "pbkdf2-sha256$<iterations>$<salt, base64>$<digest, base64>", with an
// iteration count in range, a salt of 8 bytes or more and a digest of 32
// bytes. Any other value (an empty text, a list, a number, an invalid or
// unknown value, any other text) is damaged.
StoredPassword readSetting(const QVariant *value);
// The text change() stores.
QString digestText(int iterations, const QByteArray &salt, const QByteArray &digest);
// Whether `typed` is the password `stored` holds (exact, case-sensitive).
bool matches(const QString &typed, const StoredPassword &stored);

// Whether `typed` is the teacher password the settings hold.
bool matches(const QString &typed);
// Whether the password is still the built-in one, known to everyone.
bool isStartingPassword();
// Replaces the password. False when the setting could not be written.
bool change(const QString &newPassword);
// Forgets a password set by the teacher: the built-in one applies again.
void reset();

// PBKDF2 with HMAC-SHA256 (RFC 8018), `length` bytes of derived key.
QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length);

} // namespace quillaro::TeacherPassword
