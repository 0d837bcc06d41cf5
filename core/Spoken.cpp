/*
 * Gives selected widgets and checkable menu items accessibility interfaces of its own and has a
 * screen reader speak texts through a hidden child widget. setRole() and exposeCheckableItems()
 * mark an object with a dynamic property and install the factory, which Qt then asks whenever an
 * interface is queried. The factory turns a marked widget into a RoleAccessible and a marked menu
 * action into a CheckItemAccessible. announce() puts its text in another property that
 * RoleAccessible reports as the announcer's name, then shows the announcer again.
 */
#include "core/Spoken.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace quillaro::spoken {

namespace {

// Dynamic properties read by the factory and by RoleAccessible: the role as an int, the announced
// text, and the check-item mark.
const char *const kRoleProperty = "quillaroRole";
const char *const kTextProperty = "quillaroSpokenText";
const char *const kCheckItemProperty = "quillaroCheckItem";

// A widget exposed with the role it was given; an announcer's name is the
// text it last announced.
class RoleAccessible : public QAccessibleWidget
{
public:
    RoleAccessible(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    // Only the name is replaced, and only once an announcement has set the text property; every
    // other text, and the name of a widget never announced through, comes from QAccessibleWidget.
    QString text(QAccessible::Text t) const override
    {
        const QVariant spoken = widget()->property(kTextProperty);
        if (t == QAccessible::Name && spoken.isValid())
            return spoken.toString();
        return QAccessibleWidget::text(t);
    }
};

// "Plein &écran" -> "Plein écran" ("&&" stays one "&").
QString withoutAccelerator(const QString &text)
{
    // A '&' followed by anything is dropped and the next character kept as it is: "a&&b" becomes
    // "a&b". A '&' at the very end stays, because nothing follows it.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// A checkable item of a popup menu, exposed as a check box.
class CheckItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // Both are held through QPointer, so deleting the menu or the action makes isValid() false
    // instead of leaving a dangling pointer.
    CheckItemAccessible(QMenu *menu, QAction *action) : m_menu(menu), m_action(action) {}

    bool isValid() const override { return m_menu && m_action; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override { return m_menu ? m_menu->windowHandle() : nullptr; }
    // The menu's own interface is the parent, so the item sits inside the menu in the
    // accessibility tree.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_menu); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        switch (t) {
        case QAccessible::Name:
            return withoutAccelerator(m_action->text());
        case QAccessible::Accelerator:
            // The key is the letter after '&' in the action text, written the way the platform
            // shows keys.
            return QKeySequence::mnemonic(m_action->text()).toString(QKeySequence::NativeText);
        case QAccessible::Description:
            return m_action->statusTip();
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // actionGeometry() is in the menu's coordinates; accessibility rectangles are on the
        // screen, hence mapToGlobal.
        const QRect r = m_menu->actionGeometry(m_action);
        return QRect(m_menu->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override { return QAccessible::CheckBox; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.checkable = true;
        s.checked = m_action->isChecked();
        s.focusable = true;
        s.disabled = !m_action->isEnabled();
        s.invisible = !m_menu->isVisible() || !m_action->isVisible();
        // The item the menu highlights counts as both focused and hot-tracked, which is how a
        // reader follows arrow keys through the menu.
        s.focused = s.hotTracked = m_menu->activeAction() == m_action;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &name) override
    {
        // "Press" is accepted as well as the advertised toggle; either one runs trigger(), which
        // flips a checkable action as a click would.
        if (isValid() && m_action->isEnabled() && (name == toggleAction() || name == pressAction()))
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

// Qt calls this for each object that has no interface yet. Returning null leaves the object to
// Qt's other ways of making one.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object)
        return nullptr;
    if (className == QLatin1String("QAction")) {
        auto *action = static_cast<QAction *>(object);
        // Only actions marked by exposeCheckableItems() are replaced, and only when at least one
        // associated object is a QMenu: the first such menu found becomes the item's parent.
        if (!action->property(kCheckItemProperty).toBool())
            return nullptr;
        const QList<QObject *> owners = action->associatedObjects();
        for (QObject *owner : owners)
            if (auto *menu = qobject_cast<QMenu *>(owner))
                return new CheckItemAccessible(menu, action);
        return nullptr;
    }
    if (object->isWidgetType()) {
        const QVariant role = object->property(kRoleProperty);
        if (role.isValid())
            return new RoleAccessible(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
    }
    return nullptr;
}

// Installed once the application exists (Qt's own factories come first
// otherwise).
void installFactory()
{
    // Without an application object nothing is installed and the flag stays false, so the next
    // setRole() or exposeCheckableItems() tries again.
    static bool installed = false;
    if (!installed && QCoreApplication::instance()) {
        QAccessible::installFactory(factory);
        installed = true;
    }
}

// Drops an interface made before the object was marked, so that the next
// query makes it again through the factory. Without a screen reader none is
// made before it is asked for.
void forgetStaleInterface(QObject *object, QAccessible::Role role)
{
    if (!QAccessible::isActive())
        return;
    // Asking for the interface may already run the factory. An interface whose role is already the
    // wanted one is kept; any other is deleted from Qt's cache by its id.
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object); iface && iface->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace

void setRole(QWidget *widget, QAccessible::Role role)
{
    installFactory();
    // The property is set before the stale interface is looked up, so an interface made during
    // that lookup already comes from the factory with the new role.
    widget->setProperty(kRoleProperty, int(role));
    forgetStaleInterface(widget, role);
}

void exposeCheckableItems(QAction *action)
{
    installFactory();
    action->setProperty(kCheckItemProperty, true);
    forgetStaleInterface(action, QAccessible::CheckBox);
}

void announce(QWidget *window, const QString &text)
{
    // A null window or an empty text does nothing, so an empty text is never announced and never
    // replaces the last one.
    if (!window || text.isEmpty())
        return;
    // Only direct children are searched, so each window has at most one announcer, created on its
    // first announcement.
    auto *announcer = window->findChild<QWidget *>(QLatin1String(announcerName), Qt::FindDirectChildrenOnly);
    if (!announcer) {
        announcer = new QWidget(window);
        announcer->setObjectName(QLatin1String(announcerName));
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setGeometry(0, 0, 1, 1);
        setRole(announcer, QAccessible::Notification);
    }
    // Showing it again is what makes it heard, even with the same text.
    announcer->hide();
    // The text is set while the announcer is hidden, so the reader already finds the new name when
    // it is shown.
    announcer->setProperty(kTextProperty, text);
    announcer->show();
}

QString lastAnnouncement(const QWidget *window)
{
    const auto *announcer =
        window ? window->findChild<QWidget *>(QLatin1String(announcerName), Qt::FindDirectChildrenOnly) : nullptr;
    // A window that never announced anything has no announcer, which gives an empty text.
    return announcer ? announcer->property(kTextProperty).toString() : QString();
}

QString productWords(const QString &productText)
{
    QString words = productText;
    // Every lowercase 'x' is replaced, not only the one between the numbers: "47x8" becomes "47
    // fois 8".
    return words.replace(QLatin1Char('x'), QStringLiteral(" fois "));
}

} // namespace quillaro::spoken
