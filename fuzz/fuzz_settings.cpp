// The reader of the teacher password setting on any value the settings
// can give: the bytes as a text, as a list (the settings read a comma as
// one), as bytes, as a number, a list or a map of values (what
// "@Variant(...)" may hold), an invalid value, and no setting at all. Besides no crash, hang or
// undefined behaviour: only the absence of the setting is the starting
// password, which only the built-in password matches; only a text can be
// a digest, and a digest read is in range and is exactly the text the
// program writes for it; anything else lets nobody in; a digest written
// from any salt and digest reads back the same.

#include "core/TeacherPassword.h"
#include "FuzzSupport.h"

#include <QStringList>
#include <QVariant>

using namespace quillaro;
using namespace quillaro::TeacherPassword;
using fuzzing::require;

namespace {

const QString kBuiltIn = QStringLiteral("KT58MWDH");

void checkValue(const QVariant &value, const QString &typed)
{
    const StoredPassword stored = readSetting(&value);
    require(stored.kind != StoredPassword::Starting, "only the absence of the setting is the starting password");
    if (stored.kind == StoredPassword::Damaged) {
        for (const QString &candidate : {kBuiltIn, typed, QString()})
            require(!matches(candidate, stored), "a damaged setting lets nobody in");
        return;
    }
    require(value.metaType().id() == QMetaType::QString, "only a text is a digest");
    require(stored.iterations >= minIterations && stored.iterations <= maxIterations && stored.salt.size() >= 8
                && stored.digest.size() == 32,
            "a digest read is in range");
    require(digestText(stored.iterations, stored.salt, stored.digest) == value.toString(),
            "a digest read is exactly the text written for it");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzzing::bytesOf(data, size);
    const QString text = QString::fromUtf8(bytes);

    const StoredPassword none = readSetting(nullptr);
    require(none.kind == StoredPassword::Starting && matches(kBuiltIn, none)
                && matches(text, none) == (text == kBuiltIn),
            "no setting: the built-in password, and only it");

    checkValue(QVariant(text), text);
    checkValue(QVariant(QString::fromLatin1(bytes)), text);
    checkValue(QVariant(bytes.toByteArray()), text);
    checkValue(QVariant(text.split(QLatin1Char(','))), text);
    checkValue(QVariant(), text);
    checkValue(QVariant(int(size)), text);
    checkValue(QVariantList{text}, text);
    checkValue(QVariantMap{{text, text}}, text);

    // Any salt and digest, written as the program writes them, read back.
    fuzzing::Draw draw(bytes);
    const int iterations = minIterations + int(draw.next(uint32_t(maxIterations - minIterations + 1)));
    const QByteArray salt = bytes.first(std::min<qsizetype>(bytes.size(), 8 + draw.next(25))).toByteArray();
    QByteArray digest(32, '\0');
    for (char &c : digest)
        c = char(draw.next(256));
    const QVariant written(digestText(iterations, salt, digest));
    const StoredPassword again = readSetting(&written);
    require(again.kind == (salt.size() >= 8 ? StoredPassword::Digest : StoredPassword::Damaged),
            "a digest written reads back as one");
    if (again.kind == StoredPassword::Digest)
        require(again.iterations == iterations && again.salt == salt && again.digest == digest,
                "a digest written reads back the same");
    return 0;
}
