/*
 * Keeps the names of a class or pupil dialog in sorted order, adds typed names at their place, and
 * checks a chosen name before confirming it. The constructor and add both insert through
 * upper_bound with before, so m_names stays sorted. m_added keeps only what add accepted, in the
 * order it was added.
 */
#include "records/NameChoice.h"

#include "records/ResultStore.h"

#include <QCollator>
#include <algorithm>

namespace quillaro {

namespace {
const QCollator &collator()
{
    // Built once; without numeric mode, digits compare one by one, so "10" sorts before "9".
    static const QCollator c = [] {
        QCollator made{QLocale(QLocale::French, QLocale::France)};
        made.setCaseSensitivity(Qt::CaseInsensitive);
        made.setNumericMode(false);
        return made;
    }();
    return c;
}
} // namespace

bool NameChoice::before(const QString &a, const QString &b)
{
    const int order = collator().compare(a, b);
    if (order != 0)
        return order < 0;
    // "Léa" and "léa" collate equal regardless of case, so the exact comparison settles them: 'L'
    // comes before 'l', giving "Léa" first.
    return a < b;
}

NameChoice::NameChoice(const QStringList &names, NameCheck check) : m_check(check)
{
    for (const QString &name : names)
        m_names.insert(std::upper_bound(m_names.begin(), m_names.end(), name, &NameChoice::before), name);
}

AddOutcome NameChoice::add(const QString &text, QString *problem)
{
    // The exact-match duplicate check comes first; a missing check function leaves only the length
    // rule.
    if (m_names.contains(text))
        return AddOutcome::Duplicate;
    if (text.isEmpty())
        return AddOutcome::Empty;
    QString why = m_check ? m_check(text) : QString();
    if (why.isEmpty())
        why = nameLengthProblem(text);
    if (!why.isEmpty()) {
        if (problem)
            *problem = why;
        return AddOutcome::Refused;
    }
    m_names.insert(std::upper_bound(m_names.begin(), m_names.end(), text, &NameChoice::before), text);
    m_added.append(text);
    return AddOutcome::Added;
}

ConfirmOutcome NameChoice::confirm(const QString &text, QString *problem) const
{
    if (text.isEmpty())
        return ConfirmOutcome::Empty;
    if (!m_names.contains(text))
        return ConfirmOutcome::NotInList;
    // A name read from a list file made outside the program may still be
    // one that must not become part of a file name.
    const QString why = m_check ? m_check(text) : QString();
    if (!why.isEmpty()) {
        if (problem)
            *problem = why;
        return ConfirmOutcome::Refused;
    }
    return ConfirmOutcome::Confirmed;
}

} // namespace quillaro
