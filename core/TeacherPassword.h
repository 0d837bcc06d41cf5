#pragma once
// The teacher password. Until the teacher sets one, the password is the
// built-in "KT58MWDH". A password set by the teacher is kept in the user
// settings only as a salted PBKDF2-HMAC-SHA256 digest, never in clear.

#include <QByteArray>
#include <QString>

namespace quillaro::TeacherPassword {

// The PBKDF2 iterations of a new digest, and the range a stored digest's
// count must lie in: outside it (or with a salt or digest that is not one)
// the setting is damaged and lets nobody in. The upper bound keeps a check
// within about a second on the school computers the program targets.
constexpr int iterations = 100000;
constexpr int minIterations = 10000;
constexpr int maxIterations = 250000;

// Whether `typed` is the teacher password (exact, case-sensitive).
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
