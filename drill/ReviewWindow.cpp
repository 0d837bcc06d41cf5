// "frmRevoir": the products the pupil shown has to review today, asked one
// at a time (drill/ReviewSession.h); each answer goes to the pupil's
// mistakes record, from which the next days' products are worked out.

#include "core/Features.h"
#include "core/FixedDialog.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/Spoken.h"
#include "core/Ui.h"
#include "drill/ReviewSession.h"
#include "exercise/MistakeLog.h"

#include <QLabel>
#include <QLineEdit>

namespace quillaro {

namespace {
// The name under which Shell::showWindow files the window; showReview passes the same name
// together with the factory.
const QString kReview = QStringLiteral("frmRevoir");
// The verdict's colour comes from the session's last answer: green when right, red when wrong.
const QColor kRightGreen(0x00, 0x80, 0x00);
const QColor kWrongRed(0xC0, 0x00, 0x00);

class ReviewWindow : public FixedDialog
{
public:
    // m_pupil is declared before m_session, so it is filled first; the session is built from that
    // pupil's schedule, using today's due products and limited to kMostProducts.
    ReviewWindow()
        : m_pupil(Shell::pupilName())
        , m_session(ReviewSchedule::readPupil(m_pupil).due(Clock::today(), ReviewSession::kMostProducts))
    {
        setObjectName(kReview);
        setWindowTitle(QStringLiteral("Produits à revoir"));
        ui::setBackground(this, QColor(0xFF, 0xFF, 0x80));
        setFont(ui::font(QStringLiteral("Times New Roman"), 12));
        setFixedSizeCentred(7200, 4800);

        const ui::LabelStyle centred{Qt::black, QColor(), false, Qt::AlignCenter, true};
        ui::label(this, QStringLiteral("lblTitre"), QStringLiteral("Produits à revoir de ") + m_pupil, 240, 180,
                  6720, 420, ui::font(QStringLiteral("Times New Roman"), 14, true),
                  {QColor(0x00, 0x00, 0xC0), QColor(), false, Qt::AlignCenter, false});
        m_counter = ui::label(this, QStringLiteral("lblCompteur"), QString(), 240, 660, 6720, 360, font(), centred);
        m_question = ui::label(this, QStringLiteral("lblQuestion"), QString(), 240, 1140, 6720, 900,
                               ui::font(QStringLiteral("Times New Roman"), 24, true), centred);
        m_answer = new QLineEdit(this);
        m_answer->setObjectName(QStringLiteral("txtRéponse"));
        m_answer->setGeometry(ui::rect(2880, 2160, 1440, 600));
        m_answer->setFont(ui::font(QStringLiteral("Times New Roman"), 20, true));
        m_answer->setAlignment(Qt::AlignCenter);
        // At most three characters reach the session's check, so answers up to 999.
        m_answer->setMaxLength(3);
        m_answer->setToolTip(QStringLiteral("Tape le résultat du produit, puis clique sur Valider."));
        m_verdict = ui::label(this, QStringLiteral("lblRéponse"), QString(), 240, 2880, 6720, 480,
                              ui::font(QStringLiteral("Times New Roman"), 15.75, true), centred);

        const int buttons = 3960;
        m_validate = ui::button(this, QStringLiteral("cmdValider"), QStringLiteral("&Valider"), 240, buttons, 1935,
                                495, font(), QStringLiteral("Clique ici pour vérifier ta réponse."));
        m_next = ui::button(this, QStringLiteral("cmdSuivant"), QStringLiteral("&Suivant"), 2632, buttons, 1935,
                            495, font(), QStringLiteral("Clique ici pour passer au produit suivant."));
        m_close = ui::button(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"), 5025, buttons, 1935, 495,
                             font());
        // Esc clicks Fermer, so the first page is enabled again on that path too.
        setEscapeButton(m_close);
        connect(m_validate, &QPushButton::clicked, this, [this] { validate(); });
        connect(m_next, &QPushButton::clicked, this, [this] { next(); });
        connect(m_close, &QPushButton::clicked, this, [this] {
            Shell::setFirstPageEnabled(true);
            close();
        });

        // Load
        Shell::blockFirstPageWhile(this);
        // With an empty due list, the "nothing to review" text is passed as the end text; showStep
        // shows it only when the session's step is Over.
        showStep(m_session.nothingDue() ? QStringLiteral("Rien à revoir aujourd'hui. Reviens demain !") : QString());
    }

private:
    // answer() gives nothing for an empty answer or when no question is open. In that case nothing
    // is recorded, the error is shown and the box gets focus back. Otherwise the line goes to the
    // pupil's mistakes record before the view moves to the Answered step.
    void validate()
    {
        const std::optional<MistakeEntry> line = m_session.answer(m_answer->text(), Clock::now());
        if (!line) {
            Msg::error(this, QStringLiteral("Tu n'as pas écrit le résultat !"));
            m_answer->setFocus();
            return;
        }
        recordMistakes(this, m_pupil, *line);
        showStep();
        // What the pupil sees, said by a screen reader: "Faux. 7 fois 8 égale 56."
        spoken::announce(this, QStringLiteral("%1. %2 égale %3.")
                                   .arg(m_session.lastRight() ? QStringLiteral("Juste") : QStringLiteral("Faux"),
                                        spoken::productWords(line->product))
                                   .arg(m_session.a() * m_session.b()));
    }

    // After the last question, the end text gives the session's right answers out of the answers
    // it counted. Otherwise showStep shows the next question.
    void next()
    {
        m_session.next();
        showStep(m_session.step() == ReviewSession::Step::Over
                 ? QStringLiteral("C'est fini pour aujourd'hui : %1 sur %2 justes.")
                       .arg(m_session.rightAnswers())
                       .arg(m_session.answers())
                 : QString());
    }

    // Shows the session's step; `end` is the text shown once nothing is asked.
    void showStep(const QString &end = QString())
    {
        // Each step fixes the whole view: Asking gives an open box and Valider, Answered gives a
        // read-only box, the verdict and Suivant, and Over gives only the end text and Fermer.
        const ReviewSession::Step step = m_session.step();
        const bool asking = step == ReviewSession::Step::Asking;
        // A product in large type; the closing sentence smaller, on one line.
        m_question->setFont(ui::font(QStringLiteral("Times New Roman"), step == ReviewSession::Step::Over ? 14 : 24, true));
        // Once over, the question label holds the end text, the counter is emptied and the end
        // text is also spoken.
        if (step == ReviewSession::Step::Over) {
            m_question->setText(end);
            m_counter->clear();
            spoken::announce(this, end);
        } else {
            m_question->setText(m_session.questionText());
            m_answer->setAccessibleName(QStringLiteral("Résultat de %1 fois %2").arg(m_session.a()).arg(m_session.b()));
            m_counter->setText(QStringLiteral("Produit %1 sur %2").arg(m_session.number()).arg(m_session.count()));
        }
        m_answer->setVisible(step != ReviewSession::Step::Over);
        // The box is read-only while answered, so the typed answer stays visible next to the
        // verdict; it is emptied only when a new question is asked.
        m_answer->setReadOnly(!asking);
        if (asking)
            m_answer->clear();
        const bool answered = step == ReviewSession::Step::Answered;
        m_verdict->setText(answered ? m_session.verdictText() : QString());
        // The colour follows lastRight in every step, but it only shows in Answered, the one step
        // where the label holds text.
        ui::setColors(m_verdict, m_session.lastRight() ? kRightGreen : kWrongRed, QColor());
        m_validate->setEnabled(asking);
        m_next->setEnabled(answered);
        // Enter validates, then goes on, then closes.
        m_validate->setDefault(asking);
        m_next->setDefault(answered);
        m_close->setDefault(step == ReviewSession::Step::Over);
        if (asking)
            m_answer->setFocus();
        else if (answered)
            m_next->setFocus();
        else
            m_close->setFocus();
    }

    QString m_pupil;
    ReviewSession m_session;
    QLabel *m_counter = nullptr;
    QLabel *m_question = nullptr;
    QLineEdit *m_answer = nullptr;
    QLabel *m_verdict = nullptr;
    QPushButton *m_validate = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_close = nullptr;
};
} // namespace

void showReview()
{
    // Without a pupil name no window opens. Otherwise the lambda builds a new window for
    // Shell::showWindow under kReview.
    if (Shell::pupilName().isEmpty())
        return;
    Shell::showWindow(kReview, [] { return new ReviewWindow; });
}

} // namespace quillaro
