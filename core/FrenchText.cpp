#include "core/FrenchText.h"

namespace quillaro {

namespace {
// Whether a word starting with c takes "d'" rather than "de ".
bool elides(QChar c)
{
    // The letter without its accent: É -> E, Œ -> O.
    QChar base = c;
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    if (!decomposed.isEmpty())
        base = decomposed.front();
    base = base.toLower();
    if (base == QChar(0x0153) || base == QChar(0x00E6)) // œ, æ
        return true;
    return QStringLiteral("aeiouyh").contains(base);
}
} // namespace

QString ofName(const QString &name)
{
    if (!name.isEmpty() && elides(name.front()))
        return QStringLiteral("d'") + name;
    return QStringLiteral("de ") + name;
}

} // namespace quillaro
