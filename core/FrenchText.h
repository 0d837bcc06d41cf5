#pragma once
// French wording that depends on the words it joins.

#include <QString>

namespace quillaro {

// "de " before a name, elided before a vowel or a mute h as French writes
// it: "de Paul", "d'Élodie", "d'Hugo".
QString ofName(const QString &name);

} // namespace quillaro
