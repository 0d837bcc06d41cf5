// "frmDifficultés" (the pupil's own view of his mistakes, open to him) and
// "frmDifficultésClasse" (the class's, a teacher item): the grid of the
// products 2 x 2 to 9 x 9 coloured by how often each was wrong, the steps
// that went wrong, the advice, and the drill on the table to practise (and
// the products due for review) or the printed page. The numbers come from
// records/MistakeSummary and records/ReviewSchedule.

#include "core/Features.h"
#include "core/FixedDialog.h"
#include "core/FrenchText.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/TeacherLock.h"
#include "core/Ui.h"
#include "records/MistakeSummary.h"
#include "records/ResultStore.h"
#include "records/ReviewSchedule.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace quillaro {

namespace {

const QString kPupilView = QStringLiteral("frmDifficultés");
const QString kClassView = QStringLiteral("frmDifficultésClasse");

// Side of one grid square; the grid is nine squares across and down (a heading row and column plus
// eight products), so it spans 9 × 540 = 4860 units from kGridLeft, ending at 5100.
constexpr int kCell = 540; // a square of the grid, layout units
constexpr int kGridLeft = 240;
constexpr int kGridTop = 840;
// The steps list and advice start at 5400, 300 units right of the grid's edge at 5100, and with
// kRightWidth they end at 10800, inside the window's width of 11040.
constexpr int kRightLeft = 5400;
constexpr int kRightWidth = 5400;

// Fill colour of a product's square, on screen and on the printed page; NeverAsked and any other
// value fall through to the grey, which buildGrid also uses for squares before the first refresh.
QColor shadeColor(ProductShade shade)
{
    switch (shade) {
    case ProductShade::NeverWrong:
        return QColor(0x60, 0xE0, 0x60);
    case ProductShade::SometimesWrong:
        return QColor(0xFF, 0xA0, 0x20);
    case ProductShade::OftenWrong:
        return QColor(0xFF, 0x40, 0x40);
    case ProductShade::NeverAsked:
        break;
    }
    return QColor(0xC0, 0xC0, 0xC0);
}

// The periods of cboPériode, in days (0: everything).
constexpr int kPeriods[] = {7, 30, 0};

// Object name of the label for product a × b: buildGrid creates the labels under these names and
// refresh finds them again with findChild, so both must keep this exact format.
QString cellName(int a, int b)
{
    return QStringLiteral("lblCase(%1,%2)").arg(a).arg(b);
}

// The view both windows share; the class view names the pupils in the
// tool tips and prints.
class DifficultiesView : public FixedDialog
{
public:
    // Builds the widgets only; it cannot call refresh itself, because summarise is pure virtual
    // and a call from the base constructor would not reach the derived override, so each derived
    // constructor calls refresh as its last step.
    DifficultiesView(const QString &name, const QString &title, bool classView)
        : m_classView(classView)
    {
        setObjectName(name);
        setWindowTitle(title);
        ui::setBackground(this, QColor(0xFF, 0xFF, 0xC0));
        setFont(ui::font(QStringLiteral("Times New Roman"), 12));
        setFixedSizeCentred(11040, 6840);

        const ui::LabelStyle plain{Qt::black, QColor(), false, Qt::AlignLeft | Qt::AlignVCenter, false, true};
        // Made with no width or height: setHeading sizes it to its text once the derived class
        // knows the pupil or class name.
        m_title = ui::label(this, QStringLiteral("lblTitre"), QString(), 240, 180, 0, 0,
                            ui::font(QStringLiteral("Times New Roman"), 16, true),
                            {QColor(0xC0, 0x00, 0x00), QColor(), false, Qt::AlignLeft | Qt::AlignVCenter,
                             false, true});
        ui::label(this, QStringLiteral("lblPériode"), QStringLiteral("Période :"), 6600, 240, 0, 0, font(),
                  plain);
        m_period = new QComboBox(this);
        m_period->setObjectName(QStringLiteral("cboPériode"));
        m_period->setGeometry(ui::rect(7680, 180, 3120, 420));
        m_period->addItems({QStringLiteral("Les 7 derniers jours"), QStringLiteral("Les 30 derniers jours"),
                            QStringLiteral("Depuis le début")});
        // Index 1 selects 30 days in kPeriods. This is set before currentIndexChanged is connected
        // at the end of the constructor, so it does not trigger a refresh before the derived class
        // is ready.
        m_period->setCurrentIndex(1);

        buildGrid();

        ui::label(this, QStringLiteral("lblEtapes"), QStringLiteral("Les étapes du calcul :"), kRightLeft,
                  kGridTop - 360, 0, 0, ui::font(QStringLiteral("Times New Roman"), 12, true), plain);
        m_steps = new QListWidget(this);
        m_steps->setObjectName(QStringLiteral("lstEtapes"));
        m_steps->setGeometry(ui::rect(kRightLeft, kGridTop, kRightWidth, 2760));
        m_steps->setWordWrap(true);
        m_steps->setAccessibleName(QStringLiteral("Les étapes du calcul"));

        ui::LabelStyle advice{QColor(0x00, 0x00, 0xC0), QColor(0xC0, 0xFF, 0xC0), true,
                              Qt::AlignLeft | Qt::AlignVCenter, true};
        m_advice = ui::label(this, QStringLiteral("lblConseil"), QString(), kRightLeft, kGridTop + 2880,
                             kRightWidth, 1440, ui::font(QStringLiteral("Times New Roman"), 12, true), advice);

        // Placed under the grid at 840 + 9 × 540 + 120 = 5820, above the row of buttons at 6120.
        ui::label(this, QStringLiteral("lblLégende"),
                  QStringLiteral("Vert : jamais faux   Orange : parfois faux   Rouge : souvent faux   "
                                 "Gris : jamais demandé"),
                  240, kGridTop + 9 * kCell + 120, 0, 0, ui::font(QStringLiteral("Times New Roman"), 10), plain);

        const int buttonsTop = 6120;
        // The class view's action prints the current summary; the pupil's view drills the table he
        // gets wrong most.
        if (classView) {
            m_action = ui::button(this, QStringLiteral("cmdImprimer"), QStringLiteral("&Imprimer"), 240,
                                  buttonsTop, 1935, 495, font(),
                                  QStringLiteral("Cliquez ici pour imprimer les difficultés de la classe."));
            connect(m_action, &QPushButton::clicked, this, [this] { print(); });
        } else {
            m_action = ui::button(this, QStringLiteral("cmdEntrainer"), QStringLiteral("&S'entraîner"), 240,
                                  buttonsTop, 1935, 495, font(),
                                  QStringLiteral("Clique ici pour t'entraîner sur la table où tu te trompes le plus."));
            connect(m_action, &QPushButton::clicked, this, [this] {
                // practiceTable returns 0 when there is no table to suggest, and the click then
                // does nothing; refresh also disables the button in that case.
                if (const int table = m_summary.practiceTable())
                    showTableDrill(table);
            });
        }
        QPushButton *close = ui::button(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"), 8880,
                                        buttonsTop, 1935, 495, font());
        setEscapeButton(close);
        // Closing gives the first page back; this-> is needed because the local button is also
        // named close.
        connect(close, &QPushButton::clicked, this, [this] {
            Shell::setFirstPageEnabled(true);
            this->close();
        });
        // Connected last so that setting the default period above does not refresh half-built
        // windows; from here on, each choice of period reloads the whole view.
        connect(m_period, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    }

protected:
    // The records summed for the period starting at `since`.
    virtual MistakeSummary summarise(const QDateTime &since) const = 0;

    void setHeading(const QString &text) { m_title->setText(text); ui::fitToText(m_title); }

    // Sums the records for the chosen period into m_summary, then repaints every product square,
    // the steps list, the advice and the action button from it, and finally calls the derived
    // hook.
    void refresh()
    {
        // std::max turns the -1 of a combo with no current item into index 0. For example, index 0
        // gives 7 days, so the summary starts at now minus 7 days; index 2 gives 0, and a null
        // QDateTime is passed for no start date.
        const int days = kPeriods[std::max(0, m_period->currentIndex())];
        m_summary = summarise(days > 0 ? Clock::now().addDays(-days) : QDateTime());
        for (int a = MistakeSummary::kLow; a <= MistakeSummary::kHigh; ++a) {
            for (int b = MistakeSummary::kLow; b <= MistakeSummary::kHigh; ++b) {
                // findChild searches all descendants, so it finds the squares even though they are
                // children of m_grid rather than of the dialog.
                QLabel *cell = findChild<QLabel *>(cellName(a, b));
                const ProductTally &t = m_summary.product(a, b);
                ui::setColors(cell, Qt::black, shadeColor(m_summary.shade(a, b)));
                // For example, 2 wrong out of 9 asked shows "2/9"; a product never asked shows no
                // text and only its grey.
                cell->setText(t.asked > 0 ? QStringLiteral("%1/%2").arg(t.wrong).arg(t.asked) : QString());
                cell->setToolTip(m_summary.toolTip(a, b));
                // Said as the tip's first line: "6 × 7 : faux 2 fois sur 9".
                cell->setAccessibleName(t.asked > 0 ? m_summary.toolTip(a, b).section(QLatin1Char('\n'), 0, 0)
                                                    : QStringLiteral("%1 × %2 : jamais demandé")
                                                          .arg(std::min(a, b))
                                                          .arg(std::max(a, b)));
            }
        }
        m_steps->clear();
        m_steps->addItems(m_summary.stepLines());
        m_advice->setText(m_summary.advice());
        // Only the pupil's button depends on the data; printing stays available even for an empty
        // summary.
        if (!m_classView)
            m_action->setEnabled(m_summary.practiceTable() != 0);
        refreshed();
    }

    // After each refresh, what the view adds to it.
    virtual void refreshed() {}

private:
    // Lays out the heading row and column at position 0 and the square for a × b at row a, column
    // b, so the first factor picks the row. For example, 2 × 3 sits at x = (3 − 1) × 540 = 1080, y
    // = (2 − 1) × 540 = 540.
    void buildGrid()
    {
        m_grid = new QWidget(this);
        m_grid->setObjectName(QStringLiteral("grilleTables"));
        m_grid->setGeometry(ui::rect(kGridLeft, kGridTop, 9 * kCell, 9 * kCell));
        m_grid->setAccessibleName(QStringLiteral("Produits de 2 × 2 à 9 × 9 : combien de fois chacun a été faux"));
        const QFont head = ui::font(QStringLiteral("Times New Roman"), 12, true);
        const QFont small = ui::font(QStringLiteral("Times New Roman"), 9);
        const ui::LabelStyle heading{QColor(0x00, 0x00, 0xC0), QColor(0xFF, 0xFF, 0x80), true, Qt::AlignCenter,
                                     false};
        ui::label(m_grid, QStringLiteral("lblFois"), QStringLiteral("×"), 0, 0, kCell, kCell, head, heading);
        for (int i = MistakeSummary::kLow; i <= MistakeSummary::kHigh; ++i) {
            // Offset of heading i along the grid: i = 2 gives 540, just past the "×" corner at 0.
            const int at = (i - 1) * kCell;
            ui::label(m_grid, QStringLiteral("lblColonne(%1)").arg(i), QString::number(i), at, 0, kCell, kCell,
                      head, heading);
            ui::label(m_grid, QStringLiteral("lblLigne(%1)").arg(i), QString::number(i), 0, at, kCell, kCell,
                      head, heading);
        }
        const ui::LabelStyle cell{Qt::black, shadeColor(ProductShade::NeverAsked), true, Qt::AlignCenter, false};
        for (int a = MistakeSummary::kLow; a <= MistakeSummary::kHigh; ++a)
            for (int b = MistakeSummary::kLow; b <= MistakeSummary::kHigh; ++b)
                ui::label(m_grid, cellName(a, b), QString(), (b - 1) * kCell, (a - 1) * kCell, kCell, kCell,
                          small, cell);
    }

    // Draws the title and period, the grid with the same colours and "wrong/asked" counts as the
    // screen, then the steps and the advice, all on one page; if the job cannot begin, finish
    // reports why and nothing is drawn.
    void print()
    {
        PrintJob job(false);
        if (!job.begin()) {
            job.finish(this); // an error box naming the file and the reason
            return;
        }
        QPainter &p = job.painter();
        const QRectF page = job.pageRect();
        // Everything on the page is measured in this unit: a square is 4 units wide, so the nine
        // squares across take 36 units, 60% of the page width.
        const qreal unit = page.width() / 60; // a tenth of the page's 600th parts
        QFont f(QStringLiteral("Times New Roman"), 14, QFont::Bold);
        p.setFont(f);
        qreal y = page.top() + 2 * unit;
        p.drawText(QPointF(page.left(), y), m_title->text() + QStringLiteral(" — ") + m_period->currentText());
        y += 2 * unit;
        const qreal cell = 4 * unit;
        f.setPointSizeF(9);
        f.setBold(false);
        p.setFont(f);
        // Starting one below kLow adds the heading row and column; the tests a == 1 and b == 1
        // below pick out those headings only while kLow is 2.
        for (int a = MistakeSummary::kLow - 1; a <= MistakeSummary::kHigh; ++a) {
            for (int b = MistakeSummary::kLow - 1; b <= MistakeSummary::kHigh; ++b) {
                const QRectF r(page.left() + (b - 1) * cell, y + (a - 1) * cell, cell, cell);
                QString text;
                if (a == 1 && b == 1) {
                    text = QStringLiteral("×");
                } else if (a == 1 || b == 1) {
                    text = QString::number(a == 1 ? b : a);
                } else {
                    // Filled before the outline and the text are drawn, so neither is covered by
                    // the colour.
                    p.fillRect(r, shadeColor(m_summary.shade(a, b)));
                    const ProductTally &t = m_summary.product(a, b);
                    if (t.asked > 0)
                        text = QStringLiteral("%1/%2").arg(t.wrong).arg(t.asked);
                }
                p.drawRect(r);
                p.drawText(r, Qt::AlignCenter, text);
            }
        }
        // Moves below the nine rows of squares plus a gap of 2 units before the text.
        y += 9 * cell + 2 * unit;
        f.setPointSizeF(11);
        p.setFont(f);
        // At least one line height per entry, so the empty string added between the steps and the
        // advice still leaves a blank line.
        const qreal line = p.fontMetrics().height();
        QStringList lines = m_summary.stepLines();
        lines << QString() << m_summary.advice();
        for (const QString &text : std::as_const(lines)) {
            // Each entry may wrap over the full page width and whatever height is left down to the
            // page bottom; y then moves down by the height it used.
            const QRectF r(page.left(), y, page.width(), page.bottom() - y);
            const QRectF used = p.boundingRect(r, Qt::TextWordWrap, text);
            p.drawText(r, Qt::TextWordWrap, text);
            y += std::max(line, used.height());
        }
        job.finish(this);
    }

    bool m_classView;
    QLabel *m_title = nullptr;
    QComboBox *m_period = nullptr;
    QWidget *m_grid = nullptr;
    QListWidget *m_steps = nullptr;
    QLabel *m_advice = nullptr;
    QPushButton *m_action = nullptr;
    // The summary of the last refresh; print and the practice button read it, so they match what
    // the grid shows.
    MistakeSummary m_summary;
};

class PupilDifficulties : public DifficultiesView
{
public:
    // The pupil's name is copied once at opening, so the view keeps showing this pupil even if
    // another is chosen in the shell later.
    PupilDifficulties()
        : DifficultiesView(kPupilView, QStringLiteral("Difficultés de l'élève"), false)
        , m_pupil(Shell::pupilName())
    {
        // Sits between the Revoir button, which ends at 2340 + 1935 = 4275, and the close button
        // at 8880, from 4440 to 8760.
        m_due = ui::label(this, QStringLiteral("lblRevoir"), QString(), 4440, 6120, 4320, 495, font(),
                          {Qt::black, QColor(), false, Qt::AlignLeft | Qt::AlignVCenter, true});
        m_review = ui::button(this, QStringLiteral("cmdRevoir"), QStringLiteral("&Revoir"), 2340, 6120, 1935, 495,
                              font(), QStringLiteral("Clique ici pour revoir les produits que tu dois revoir aujourd'hui."));
        connect(m_review, &QPushButton::clicked, this, [this] {
            const QString name = QStringLiteral("frmRevoir");
            // Checked before showReview so that the destroyed connection is made only when this
            // click created the review window; further clicks on an open one do not add more
            // refreshes.
            const bool open = Shell::findWindow(name);
            showReview();
            // The answers given there change the grid and the products due.
            if (QWidget *review = Shell::findWindow(name); review && !open)
                connect(review, &QObject::destroyed, this, [this] { refresh(); });
        });

        // Load
        Shell::blockFirstPageWhile(this);
        setHeading(QStringLiteral("Difficultés ") + ofName(m_pupil));
        // Called here, once the object is fully a PupilDifficulties, so refresh reaches this
        // class's summarise and refreshed.
        refresh();
    }

protected:
    MistakeSummary summarise(const QDateTime &since) const override
    {
        MistakeSummary s(since);
        s.addPupil(m_pupil);
        return s;
    }

    // Reads the pupil's review schedule again after each refresh, so the count follows answers
    // given in the review window; with none due, the Revoir button is disabled.
    void refreshed() override
    {
        const qsizetype due = ReviewSchedule::readPupil(m_pupil).due(Clock::today()).size();
        m_due->setText(due == 0 ? QStringLiteral("Aucun produit à revoir aujourd'hui.")
                       : due == 1 ? QStringLiteral("1 produit à revoir aujourd'hui.")
                                  : QStringLiteral("%1 produits à revoir aujourd'hui.").arg(due));
        m_review->setEnabled(due > 0);
    }

private:
    QString m_pupil;
    QLabel *m_due = nullptr;
    QPushButton *m_review = nullptr;
};

class ClassDifficulties : public DifficultiesView
{
public:
    // m_pupils is filled from m_class in the initialiser list, which works only because m_class is
    // declared before m_pupils; the pupil list is read once, when the window opens.
    ClassDifficulties()
        : DifficultiesView(kClassView, QStringLiteral("Difficultés de la classe"), true)
        , m_class(Shell::className())
        , m_pupils(ResultStore::loadPupilNames(m_class))
    {
        // Load
        TeacherLock::lock();
        // The first page stays blocked while this window is open; the close button gives it back.
        Shell::blockFirstPageWhile(this);
        setHeading(QStringLiteral("Difficultés de la classe ") + m_class);
        refresh();
    }

protected:
    // Sums the records of every pupil on the class list for the period; an empty list gives an
    // empty summary.
    MistakeSummary summarise(const QDateTime &since) const override
    {
        MistakeSummary s(since);
        for (const QString &pupil : m_pupils)
            s.addPupil(pupil, true);
        return s;
    }

private:
    QString m_class;
    QStringList m_pupils;
};

} // namespace

// Does nothing when no pupil is chosen; otherwise hands the window's name and a way to create it
// to the shell.
void showPupilDifficulties()
{
    if (Shell::pupilName().isEmpty())
        return;
    Shell::showWindow(kPupilView, [] { return new PupilDifficulties; });
}

void showClassDifficulties()
{
    // Without a chosen class the window does not open: the teacher lock is taken and the start
    // page shows the reason.
    if (Shell::className().isEmpty()) {
        TeacherLock::lock();
        Msg::error(Shell::findWindow(QStringLiteral("frmDébut")), QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    Shell::showWindow(kClassView, [] { return new ClassDifficulties; });
}

} // namespace quillaro
