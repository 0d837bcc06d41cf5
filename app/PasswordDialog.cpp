// The password dialog "frmMotDePasse", which unlocks the teacher items, and
// the dialog where the teacher changes the password.

#include "core/Features.h"
#include "core/FixedDialog.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "app/StartPages.h"
#include "core/TeacherLock.h"
#include "core/TeacherPassword.h"
#include "core/Ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>

namespace quillaro {

namespace {
// Background colour shared by both password dialogs.
const QColor kOrange(0xFF, 0x80, 0x00);
const char *const kStartingPasswordNotice =
    "Vous utilisez le mot de passe de départ « KT58MWDH ». Il est écrit dans l'aide et dans "
    "la documentation de Quillaro : tout le monde peut le connaître, vos élèves aussi.\n\n"
    "Choisissez-en un autre par le menu « MDP », « Changer le mot de passe ».";

// Masks every typed character with "*".
class StarStyle : public QProxyStyle
{
public:
    // Only the password echo character is replaced; every other hint comes from the base style.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Builds a password field that echoes "*". setStyle does not take ownership, so the style is
// parented to the dialog.
QLineEdit *passwordField(QWidget *parent, const QString &name, const QRect &geometry, const QString &toolTip)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setEchoMode(QLineEdit::Password);
    edit->setToolTip(toolTip);
    auto *style = new StarStyle;
    style->setParent(parent); // made after the field, so it outlives it
    edit->setStyle(style);
    return edit;
}

class PasswordDialog : public FixedDialog
{
public:
    // Blocks the first page until OK or Annuler re-enables it.
    PasswordDialog()
    {
        setObjectName(QStringLiteral("frmMotDePasse"));
        setWindowTitle(QStringLiteral("Mot de passe"));
        ui::setBackground(this, kOrange);
        setFont(ui::font(QStringLiteral("MS Sans Serif"), 9.75));
        setFixedSizeCentred(5400, 2160);

        QLabel *prompt = ui::label(this, QStringLiteral("lblMotDePasse"), QStringLiteral("Tapez le mot de passe :"),
                                   240, 360, 3000, 375, font(),
                                   {Qt::black, QColor(), false, Qt::AlignLeft | Qt::AlignVCenter, false});
        m_field = passwordField(this, QStringLiteral("txtMotDePasse"), ui::rect(240, 960, 3000, 375),
                                QStringLiteral("Tapez le mot de passe dans cette zone."));
        prompt->setBuddy(m_field); // names the field for a screen reader
        QPushButton *ok = ui::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), 3720, 360, 1335, 495,
                                     font(), QStringLiteral("Cliquez ici pour aller à la suite."));
        QPushButton *cancel = ui::button(this, QStringLiteral("cmdAnnuler"), QStringLiteral("&Annuler"), 3720, 1080, 1335,
                              495, font(), QStringLiteral("Cliquez ici pour annuler."));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &PasswordDialog::onOk);
        setEscapeButton(cancel);
        connect(cancel, &QPushButton::clicked, this, &PasswordDialog::onCancel);
        m_field->setFocus();
        Shell::blockFirstPageWhile(this);
    }

private:
    // Allows one try per opening. The field is cleared and the dialog closes whether or not the
    // password matches, so a wrong entry means opening it again. The first page is re-enabled
    // first and brought to the front after the dialog closes.
    void onOk()
    {
        Shell::setFirstPageEnabled(true);
        const QString typed = m_field->text();
        m_field->clear();
        const bool right = TeacherPassword::matches(typed);
        // A wrong password shows an error but leaves the lock as it was.
        if (right)
            TeacherLock::unlock();
        else
            Msg::error(this, QStringLiteral("Vous n'avez pas tapé le bon mot de passe !"));
        close();
        Shell::bringToFront(Shell::firstPage());
        // The notice is opened last, after the first page has been brought forward.
        if (right && TeacherPassword::isStartingPassword())
            warnStartingPasswordOnce();
    }

    // The starting password is printed in every copy of the program: say so
    // once per run, in a window that leaves the pages usable.
    static void warnStartingPasswordOnce()
    {
        // The flag is set before the window is shown, so a second correct entry in the same run
        // shows nothing, even if the first notice was closed.
        static bool warned = false;
        if (warned)
            return;
        warned = true;
        Shell::showWindow(QStringLiteral("frmAvisMotDePasse"), [] {
            auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Quillaro"),
                                        QString::fromUtf8(kStartingPasswordNotice), QMessageBox::Ok);
            box->setObjectName(QStringLiteral("frmAvisMotDePasse"));
            box->setWindowModality(Qt::NonModal);
            return box;
        });
    }

    // Cancelling locks the teacher items again, even if they were unlocked before.
    void onCancel()
    {
        Shell::setFirstPageEnabled(true);
        m_field->clear();
        TeacherLock::lock();
        close();
    }

    QLineEdit *m_field = nullptr;
};

class ChangePasswordDialog : public FixedDialog
{
public:
    ChangePasswordDialog()
    {
        setObjectName(QStringLiteral("frmChangerMotDePasse"));
        setWindowTitle(QStringLiteral("Changer le mot de passe"));
        ui::setBackground(this, kOrange);
        setFont(ui::font(QStringLiteral("MS Sans Serif"), 9.75));
        setFixedSizeCentred(6000, 2760);

        const ui::LabelStyle style{Qt::black, QColor(), false, Qt::AlignLeft | Qt::AlignVCenter, false};
        QLabel *promptNew = ui::label(this, QStringLiteral("lblNouveau"), QStringLiteral("Tapez le nouveau mot de passe :"),
                                      240, 240, 3600, 375, font(), style);
        m_new = passwordField(this, QStringLiteral("txtNouveau"), ui::rect(240, 660, 3600, 375),
                              QStringLiteral("Tapez le nouveau mot de passe dans cette zone."));
        promptNew->setBuddy(m_new);
        QLabel *promptAgain = ui::label(this, QStringLiteral("lblConfirmation"),
                                        QStringLiteral("Tapez-le une deuxième fois :"), 240, 1260, 3600, 375, font(),
                                        style);
        m_again = passwordField(this, QStringLiteral("txtConfirmation"), ui::rect(240, 1680, 3600, 375),
                                QStringLiteral("Tapez encore le nouveau mot de passe dans cette zone."));
        promptAgain->setBuddy(m_again);
        QPushButton *ok = ui::button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), 4320, 240, 1335, 495,
                                     font(), QStringLiteral("Cliquez ici pour enregistrer le nouveau mot de passe."));
        QPushButton *cancel = ui::button(this, QStringLiteral("cmdAnnuler"), QStringLiteral("&Annuler"), 4320, 960, 1335,
                              495, font(), QStringLiteral("Cliquez ici pour annuler."));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &ChangePasswordDialog::onOk);
        setEscapeButton(cancel);
        connect(cancel, &QPushButton::clicked, this, &ChangePasswordDialog::onCancel);
        m_new->setFocus();
        Shell::blockFirstPageWhile(this);
    }

private:
    // Both fields are emptied before any check, so after an error both must be typed again,
    // starting from the first. An empty password is refused before the two are compared.
    void onOk()
    {
        const QString first = m_new->text();
        const QString second = m_again->text();
        m_new->clear();
        m_again->clear();
        m_new->setFocus();
        if (first.isEmpty()) {
            Msg::error(this, QStringLiteral("Le nouveau mot de passe ne peut pas être vide !"));
            return;
        }
        if (first != second) {
            Msg::error(this, QStringLiteral("Les deux mots de passe tapés ne sont pas les mêmes !"));
            return;
        }
        // The dialog closes whether or not the save worked. The result is reported on the first
        // page, because this dialog is gone.
        const bool saved = TeacherPassword::change(first);
        Shell::setFirstPageEnabled(true);
        close();
        if (saved)
            Msg::notice(Shell::firstPage(), QStringLiteral("Le mot de passe a été changé."));
        else
            Msg::error(Shell::firstPage(),
                       QStringLiteral("Le mot de passe n'a pas pu être enregistré : l'ancien reste valable."));
    }

    // Leaves the stored password unchanged; the teacher items stay locked from
    // showChangePasswordDialog.
    void onCancel()
    {
        m_new->clear();
        m_again->clear();
        Shell::setFirstPageEnabled(true);
        close();
    }

    QLineEdit *m_new = nullptr;
    QLineEdit *m_again = nullptr;
};
} // namespace

void showPasswordDialog()
{
    Shell::showWindow(QStringLiteral("frmMotDePasse"), [] { return new PasswordDialog; });
}

void showChangePasswordDialog()
{
    // The teacher items are locked before the dialog opens, and nothing in this dialog unlocks
    // them. They must be unlocked with the password again afterwards, the new one if it was saved.
    TeacherLock::lock();
    Shell::showWindow(QStringLiteral("frmChangerMotDePasse"), [] { return new ChangePasswordDialog; });
}

} // namespace quillaro
