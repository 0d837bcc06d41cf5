#pragma once
// What the class and pupil dialogs do with their list of names, without
// the widgets: the sorted list, "&Ajouter" and "&OK".

#include <QString>
#include <QStringList>

namespace quillaro {

enum class AddOutcome { Added, Duplicate, Empty, Refused };
enum class ConfirmOutcome { Confirmed, Empty, NotInList, Refused };

class NameChoice
{
public:
    // Why a name cannot be used (empty when it can).
    using NameCheck = QString (*)(const QString &);

    // The names take their sorted places, as if added one by one.
    NameChoice(const QStringList &names, NameCheck check);

    // Adds `text` at its sorted place unless it is already in the list
    // (exact comparison), empty, refused by the name check or longer than
    // maxNameLength; `problem` receives the reason of a refusal.
    AddOutcome add(const QString &text, QString *problem = nullptr);
    // Whether `text` can be confirmed: not empty, in the list and usable.
    ConfirmOutcome confirm(const QString &text, QString *problem = nullptr) const;

    const QStringList &names() const { return m_names; }
    // The names added since the list was made, in the order of adding.
    const QStringList &added() const { return m_added; }

    // The alphabetical order of the lists: letters before their accented
    // forms and capitals alike, then the exact text to settle ties.
    static bool before(const QString &a, const QString &b);

private:
    QStringList m_names;
    QStringList m_added;
    NameCheck m_check;
};

} // namespace quillaro
