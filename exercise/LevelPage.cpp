/*
 * Runs the part shared by every level page. The constructor builds the common controls once.
 * load() resets the run, the random source and the table choice, then either starts at once or
 * waits for the table squares and cmdCommencer. Clicks and Enter go through validate, giveHelp,
 * correct and nextProduct; each is guarded by the ExerciseRun state and advances it before showing
 * or hiding controls. The level's own work goes through virtual steps such as checkInput,
 * checkAnswer, drawProduct and showCorrection. On the last product saveResult stores the score and
 * starts Timer2 or Timer3, whose ticks open and close the end frames.
 */
#include "exercise/LevelPage.h"

#include "core/Features.h"
#include "core/NumberText.h"
#include "core/Shell.h"
#include "core/Spoken.h"
#include "core/Ui.h"
#include "exercise/MistakeLog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace quillaro {

namespace {
// kWhite and kGreen are the two colours of a table square; a square counts as chosen only when its
// colour compares equal to kGreen.
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kGrey(0xE0, 0xE0, 0xE0);
const QColor kLightYellow(0xFF, 0xFF, 0xC0);
const QColor kPurple(0xC0, 0x00, 0xC0);
const QColor kDarkRed(0xC0, 0x00, 0x00);

QString times() { return QStringLiteral("Times New Roman"); }
QString sans() { return QStringLiteral("MS Sans Serif"); }

QPushButton *runButton(QWidget *page, const QString &name, const QString &text, int left, int top,
                       int width, int height, double size, const QString &toolTip)
{
    // Enter never presses the button that has the focus by itself: the
    // page decides (see LevelPage::keyPressEvent).
    return ui::button(page, name, text, left, top, width, height, ui::font(sans(), size), toolTip);
}
} // namespace

// m_run gets a table choice exactly when the setup has table squares. m_rng is replaced by
// Rng::forPage() at each load, before any draw. The page size is given in layout units and
// converted by ui::px.
LevelPage::LevelPage(const LevelSetup &setup, QWidget *parent)
    : QWidget(parent)
    , m_setup(setup)
    , m_run(setup.tableSquares != TableSquares::None)
    , m_rng(0)
{
    setObjectName(setup.pageName);
    spoken::setRole(this, QAccessible::Window);
    setWindowTitle(setup.title);
    setFont(ui::font(times(), 12));
    ui::setBackground(this, setup.background);
    setFixedSize(ui::px(setup.width), ui::px(setup.height));
    ui::markFullScreenPage(this);
    buildCommonControls();
}

// Builds every control the engine drives, in layout units. Label3 (Juste), cmdAide and
// cmdCorrection share the rectangle 8280,5400 1455 x 675. Shape1 and Shape2 stand 105 units
// outside it on each side (8175 + 1665 = 9840 = 8280 + 1455 + 105), so the steps below show only
// one of them at a time.
void LevelPage::buildCommonControls()
{
    ui::LabelStyle title;
    title.text = QColor(0xFF, 0x00, 0x00);
    title.background = kGrey;
    title.border = true;
    title.align = Qt::AlignCenter;
    m_lblTitre = ui::label(this, QStringLiteral("lblTitre"), QStringLiteral("QUILLARO"), 240, 120, 4575, 855,
                           ui::font(times(), 36), title);

    ui::LabelStyle level;
    level.background = kLightYellow;
    level.border = true;
    level.align = Qt::AlignCenter;
    m_lblNiveau = ui::label(this, QStringLiteral("lblNiveau"), QStringLiteral("Niveau %1").arg(m_setup.level),
                            7920, 120, 3615, 855, ui::font(times(), 36), level);

    ui::LabelStyle pupil;
    pupil.text = QColor(0x00, 0x00, 0xFF);
    pupil.background = QColor(0xC0, 0xC0, 0xFF);
    pupil.border = true;
    pupil.align = Qt::AlignCenter;
    pupil.wrap = false;
    m_lblNomEleve = ui::label(this, QStringLiteral("lblNomElève"), QString(), 240, 1005, 5535, 450,
                              ui::font(times(), 18.75, true), pupil);
    ui::LabelStyle klass = pupil;
    klass.text = Qt::black;
    klass.background = QColor(0xFF, 0xE0, 0xC0);
    m_lblClasse = ui::label(this, QStringLiteral("lblClasse"), QString(), 6000, 1005, 5535, 450,
                            ui::font(times(), 18.75, true), klass);

    m_label1 = ui::label(this, QStringLiteral("Label1"), m_setup.subtitle, 480, 1560, 10890, 510,
                         ui::font(times(), 18));

    // The table choice.
    if (m_setup.tableSquares != TableSquares::None) {
        ui::LabelStyle choose;
        choose.text = kPurple;
        choose.align = Qt::AlignCenter;
        m_label4 = ui::label(this, QStringLiteral("Label4"),
                             QStringLiteral("Choisis la table ou les tables. Pour cela, clique sur les cases "
                                            "ci-dessous pour les faire passer en vert. Si tu t'es trompé, "
                                            "clique à nouveau pour remettre la case en blanc. Clique enfin "
                                            "sur Commencer."),
                             480, 3120, 6015, 1455, ui::font(times(), 14.25), choose);
        // On grid pages the table squares are cells 40 to 48 of the hundred-cell grid, so table t
        // is grid cell 39 + t.
        if (m_setup.tableSquares == TableSquares::InGrid) {
            m_carre = makeSquareArray(this, QStringLiteral("Carré"), 100, kYellow);
            for (int i = 40; i <= 48; ++i)
                m_tableSquares.append(m_carre[i]);
        } else {
            // Otherwise nine separate squares stand in a row, 600 units apart and 615 wide, so
            // neighbours overlap by 15: table 1 at 480, table 9 at 5280.
            m_tableSquares = makeSquareArray(this, QStringLiteral("CarréD"), 9, kWhite);
            for (int i = 0; i < 9; ++i)
                m_tableSquares[i]->setGeometry(ui::rect(480 + 600 * i, 4680, 615, 615));
        }
        for (int i = 0; i < m_tableSquares.size(); ++i) {
            SquareLabel *s = m_tableSquares[i];
            s->setToolTip(QStringLiteral("Clique sur cette case pour la colorier en vert ou pour la "
                                         "remettre en blanc."));
            // The lambda keeps the square's index, so square i toggles table i + 1.
            connect(s, &SquareLabel::clicked, this, [this, i] { clickTableSquare(i + 1); });
        }
        m_cmdCommencer = runButton(this, QStringLiteral("cmdCommencer"), QStringLiteral("Commencer"), 7560,
                                   3480, 2535, 735, 18, m_setup.commencerToolTip);
        connect(m_cmdCommencer, &QPushButton::clicked, this, &LevelPage::startRun);
    }

    if (!m_setup.instructionName.isEmpty()) {
        ui::LabelStyle consigne;
        consigne.text = m_setup.instruction.color;
        consigne.align = Qt::AlignCenter;
        m_instruction = ui::label(this, m_setup.instructionName, m_setup.instruction.text, 6720, 2910, 4695,
                                  660, ui::font(times(), m_setup.instruction.size, m_setup.instruction.bold),
                                  consigne);
    }

    // The button row and the words around it.
    m_cmdValider = runButton(this, QStringLiteral("cmdValider"), QStringLiteral("&Valider"), 6600, 5400, 1455,
                             675, 18, QStringLiteral("Clique ici pour valider ta réponse."));
    connect(m_cmdValider, &QPushButton::clicked, this, &LevelPage::validate);

    ui::LabelStyle juste;
    juste.text = QColor(0x00, 0x80, 0x00);
    juste.background = kLightYellow;
    juste.border = true;
    juste.align = Qt::AlignCenter;
    m_juste = ui::label(this, QStringLiteral("Label3"), QStringLiteral("Juste"), 8280, 5400, 1455, 675,
                        ui::font(times(), 27.75), juste);

    ui::LabelStyle faux = juste;
    faux.text = kDarkRed;
    faux.background = m_setup.fauxBackground;
    // Faux stands one row above Juste (top 4620 against 5400), with the name and background the
    // level gives.
    m_faux = ui::label(this, m_setup.fauxName, QStringLiteral("Faux"), 8280, 4620, 1455, 675,
                       ui::font(times(), 27.75), faux);

    m_shape1 = ui::frame(this, QStringLiteral("Shape1"), 8175, 5295, 1665, 885, QColor(0xFF, 0x80, 0x00), 7);
    m_cmdAide = runButton(this, QStringLiteral("cmdAide"), QStringLiteral("&Aide"), 8280, 5400, 1455, 675, 18,
                          m_setup.aideToolTip);
    connect(m_cmdAide, &QPushButton::clicked, this, &LevelPage::giveHelp);

    // cmdCorrection and Shape2 are built only when the setup asks for them; every later step tests
    // both pointers before using them.
    if (m_setup.correctionButton) {
        if (m_setup.correctionFrame)
            m_shape2 = ui::frame(this, QStringLiteral("Shape2"), 8175, 5295, 1665, 885,
                                 QColor(0xFF, 0x00, 0xFF), 7);
        m_cmdCorrection = runButton(this, QStringLiteral("cmdCorrection"), QStringLiteral("&Correction"), 8280,
                                    5400, 1455, 675, 13.5, m_setup.correctionToolTip);
        connect(m_cmdCorrection, &QPushButton::clicked, this, &LevelPage::correct);
    }

    m_cmdSuivant = runButton(this, QStringLiteral("cmdSuivant"), QStringLiteral("&Suivant"), 9960, 5400, 1455,
                             675, 18, QStringLiteral("Clique ici pour passer au produit suivant."));
    connect(m_cmdSuivant, &QPushButton::clicked, this, &LevelPage::nextProduct);

    // Counters, score, progress bar.
    ui::LabelStyle caption;
    caption.text = QColor(0x00, 0x00, 0xFF);
    caption.wrap = false;
    m_lblEssais = ui::label(this, QStringLiteral("lblEssais"), QStringLiteral("Nombre d'essais"), 6600, 6420,
                            2415, 375, ui::font(times(), 12, true, true), caption);
    caption.text = kPurple;
    m_lblScore = ui::label(this, QStringLiteral("lblScore"), QStringLiteral("Score sur 100"), 6600, 7020, 2415,
                           375, ui::font(times(), 12, true, true), caption);
    ui::LabelStyle box;
    box.background = kGrey;
    box.border = true;
    box.align = Qt::AlignCenter;
    m_lblNbEssais = ui::label(this, QStringLiteral("lblNbEssais"), QString(), 9120, 6360, 735, 495,
                              ui::font(times(), 14.25, true), box);
    m_lblNbPoints = ui::label(this, QStringLiteral("lblNbPoints"), QString(), 9120, 6960, 735, 495,
                              ui::font(times(), 14.25, true), box);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->setAccessibleName(QStringLiteral("Score sur 100"));
    m_progressBar->setGeometry(ui::rect(6600, 7620, 3255, 375));

    m_cmdFermer = runButton(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"), 10080, 7320, 1575, 675,
                            18, QStringLiteral("Clique ici pour fermer cette fenêtre et revenir à la page de "
                                               "départ."));
    connect(m_cmdFermer, &QPushButton::clicked, this, &QWidget::close);

    // The page's success clip (played through Sound, named as the other controls).
    auto *clip = new QObject(this);
    clip->setObjectName(QStringLiteral("OLE1"));

    // Both end timers tick once a second; saveResult starts one of them, and tickBravo or tickFin
    // stops it.
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(1000);
    connect(m_timer2, &QTimer::timeout, this, &LevelPage::tickBravo);
    m_timer3 = new QTimer(this);
    m_timer3->setObjectName(QStringLiteral("Timer3"));
    m_timer3->setInterval(1000);
    connect(m_timer3, &QTimer::timeout, this, &LevelPage::tickFin);
}

void LevelPage::moveTo(QWidget *w, int left, int top, int width, int height)
{
    ui::setDesignGeometry(w, ui::rect(left, top, width, height));
}

QLabel *LevelPage::helpLabel(int i) const
{
    // Returns null for an index outside the setup's help label names; otherwise it returns
    // whatever control<QLabel> finds for that name.
    if (i < 0 || i >= m_setup.helpLabels.size())
        return nullptr;
    return control<QLabel>(m_setup.helpLabels[i]);
}

void LevelPage::hideHelpLabels()
{
    for (const QString &name : m_setup.helpLabels) {
        if (QLabel *l = control<QLabel>(name))
            l->hide();
    }
}

int LevelPage::drawTableFactor(int range)
{
    return quillaro::drawTableFactor(m_rng, m_tables, range);
}

// ------------------------------------------------------------------ load

void LevelPage::load()
{
    // Each load starts afresh with a new random source, a new ExerciseRun and no chosen tables, so
    // reopening a page never carries over points or tables.
    m_rng = Rng::forPage();
    m_run = ExerciseRun(m_setup.tableSquares != TableSquares::None);
    m_tables = TableSelection();

    // Label1 is restyled here because startRun turns it into the bordered green tables caption; a
    // reload puts the subtitle look back.
    if (m_setup.subtitle.isEmpty()) {
        m_label1->hide();
    } else {
        m_label1->setAlignment(Qt::AlignCenter);
        ui::setBordered(m_label1, false);
        ui::setColors(m_label1, Qt::black, QColor(0x00, 0xFF, 0xFF));
        m_label1->setText(m_setup.subtitle);
    }

    m_progressBar->setValue(0);
    m_timer2->stop();
    m_timer3->stop();
    m_lblNbEssais->clear();

    m_cmdSuivant->setEnabled(false);
    m_cmdFermer->setEnabled(false);
    m_cmdAide->hide();
    m_shape1->hide();
    if (m_cmdCorrection)
        m_cmdCorrection->hide();
    if (m_shape2)
        m_shape2->hide();
    hideHelpLabels();
    m_juste->hide();
    m_faux->hide();

    m_lblClasse->setText(Shell::className());
    m_lblNomEleve->setText(Shell::pupilName());

    // loadAdditions then startAdditions run before the first draw, the same order the table pages
    // follow through startRun.
    if (m_setup.tableSquares == TableSquares::None) {
        // No table choice: the run starts at once.
        m_cmdValider->setEnabled(true);
        m_lblNbEssais->setText(plain(m_run.productNumber()));
        loadAdditions();
        startAdditions();
        showFirstInstruction();
        drawProduct(true);
    } else {
        // cmdValider stays disabled until startRun, so neither Enter nor a click can validate
        // while tables are being chosen.
        m_cmdValider->setEnabled(false);
        m_label4->show();
        // The whole grid is hidden and the nine table squares are put back at their home places,
        // white and enabled, because a run's draw lays the grid out again.
        for (SquareLabel *s : std::as_const(m_carre))
            s->hide();
        for (int i = 0; i < m_tableSquares.size(); ++i) {
            SquareLabel *s = m_tableSquares[i];
            s->setGeometry(m_setup.tableSquares == TableSquares::InGrid ? gridSquareRect(40 + i, 10)
                                                                         : ui::rect(480 + 600 * i, 4680, 615, 615));
            s->setColor(kWhite);
            s->setEnabled(true);
            s->setText(plain(i + 1));
            // Tab reaches the squares before cmdCommencer; Space or Enter
            // toggles one as a click does.
            s->makeToggle(kWhite, QStringLiteral("Table de %1").arg(i + 1), QStringLiteral("choisie"));
            s->show();
        }
        m_cmdCommencer->show();
        hideInstruction();
        loadAdditions();
    }
    // Centred on the screen.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// ------------------------------------------------------------ table choice

void LevelPage::clickTableSquare(int table)
{
    // A square toggles only while tables are being chosen; a table outside 1 to the number of
    // squares is ignored.
    if (state() != RunState::ChoosingTables || table < 1 || table > m_tableSquares.size())
        return;
    SquareLabel *s = m_tableSquares[table - 1];
    s->setColor(s->color() == kWhite ? kGreen : kWhite);
}

// Turns squares green but never back to white: a table already green is skipped, so {3, 3} leaves
// table 3 green.
void LevelPage::chooseTables(const QList<int> &tables)
{
    for (int table : tables)
        if (table >= 1 && table <= m_tableSquares.size() && m_tableSquares[table - 1]->color() != kGreen)
            clickTableSquare(table);
}

// Reads the choice from the square colours, indexed by table number from 1. With no green square
// nothing happens and the page keeps waiting.
void LevelPage::startRun()
{
    if (state() != RunState::ChoosingTables)
        return;
    TableSelection chosen;
    for (int i = 0; i < m_tableSquares.size(); ++i)
        chosen.chosen[size_t(i + 1)] = m_tableSquares[i]->color() == kGreen;
    if (!chosen.any())
        return;

    m_run.start();
    showFirstInstruction();
    m_cmdCommencer->hide();
    m_cmdValider->setEnabled(true);
    m_label4->hide();
    m_tables = chosen;

    // Label1 now shows the chosen tables as a single left-aligned line fitted to its text.
    m_label1->setText(tablesCaption(m_tables));
    m_label1->move(ui::px(1120), ui::px(1480));
    QFont f = m_label1->font();
    f.setPointSizeF(16);
    m_label1->setFont(f);
    ui::setBordered(m_label1, true);
    ui::setColors(m_label1, Qt::black, kGreen);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label1->setWordWrap(false);
    ui::fitToText(m_label1);
    m_label1->show();

    m_lblNbEssais->setText(plain(m_run.productNumber()));

    // The squares go before the draw: on the pages where they belong to the
    // grid, the draw lays the grid out again.
    for (SquareLabel *s : std::as_const(m_tableSquares))
        s->hide();
    startAdditions();
    drawProduct(true);
    // After the first draw, Faux and the correction controls are hidden again.
    m_faux->hide();
    if (m_cmdCorrection)
        m_cmdCorrection->hide();
    if (m_shape2)
        m_shape2->hide();
}

// -------------------------------------------------------------- validation

void LevelPage::validate()
{
    // Validation needs the Answering phase and an enabled cmdValider, so a second Enter while an
    // outcome is shown is ignored.
    if (state() != RunState::Answering || !m_cmdValider->isEnabled())
        return;
    const QString problem = checkInput();
    // A non-empty problem from checkInput is shown and the run does not move: no attempt is
    // logged, no points are counted and cmdValider stays enabled.
    if (!problem.isEmpty()) {
        Msg::error(this, problem);
        return;
    }
    hideInstruction();
    m_cmdValider->setEnabled(false);

    const Diagnosis found = checkAnswer();
    // attempt is 1 before the help and 2 after it, so a wrong answer given after cmdAide is logged
    // as attempt 2.
    const int attempt = m_run.helpCount() + 1;
    const Outcome outcome = m_run.validate(found.right);
    recordAttempt(found, attempt);
    switch (outcome) {
    case Outcome::Right:
        if (Shell::soundOn())
            Sound::play(Clip::Success);
        m_juste->show();
        showPoints();
        m_cmdAide->hide();
        m_shape1->hide();
        hideHelpLabels();
        m_cmdSuivant->setEnabled(true);
        rightAnswerAdditions();
        freezeAnswer();
        if (m_setup.focusButtons)
            m_cmdSuivant->setFocus();
        break;

    // A first wrong answer locks the answer, offers cmdAide and announces itself, then returns
    // early: it cannot end the run, so the end-of-run block and the closing announcement are
    // skipped.
    case Outcome::FirstWrong:
        m_faux->show();
        m_cmdAide->show();
        m_cmdAide->setEnabled(true);
        m_shape1->show();
        m_cmdSuivant->setEnabled(false);
        if (m_cmdCorrection)
            m_cmdCorrection->hide();
        lockAnswer(true);
        wrongAnswerAdditions(false);
        spoken::announce(this, spokenOutcome(outcome));
        return; // a first wrong answer never ends the run

    case Outcome::WrongAfterHelp:
        if (m_setup.fauxAfterHelp)
            m_faux->show();
        m_cmdAide->hide();
        m_cmdAide->setEnabled(false);
        m_shape1->hide();
        m_cmdSuivant->setEnabled(false);
        if (m_setup.hideHelpOnSecondWrong)
            hideHelpLabels();
        lockAnswer(true);
        if (m_setup.secondWrong == SecondWrong::OfferCorrection && m_cmdCorrection) {
            m_cmdCorrection->setEnabled(true);
            m_cmdCorrection->show();
            if (m_setup.correctionFrame && m_shape2)
                m_shape2->show();
        }
        wrongAnswerAdditions(true);
        // On levels that correct at once, the run goes straight to Corrected and cmdSuivant is
        // offered unless this was the last product.
        if (m_setup.secondWrong == SecondWrong::CorrectAtOnce) {
            m_run.correct();
            showCorrection();
            m_cmdSuivant->setEnabled(!m_run.isLastProduct());
        }
        break;
    }

    // endedRun() is true only for the validation that finished product 5. cmdSuivant is then
    // switched off, the result is saved, and cmdFermer, disabled since the load, is enabled.
    if (m_run.endedRun()) {
        m_cmdSuivant->setEnabled(false);
        saveResult();
        m_cmdFermer->setEnabled(true);
        if (m_setup.focusButtons)
            m_cmdFermer->setFocus();
    }
    spoken::announce(this, spokenOutcome(outcome));
}

// Builds the spoken outcome. The score is appended only when this validation ended the run: five
// right first answers give "Juste. Score : 100 sur 100."
QString LevelPage::spokenOutcome(Outcome outcome) const
{
    QString words;
    switch (outcome) {
    case Outcome::Right:
        words = QStringLiteral("Juste.");
        break;
    case Outcome::FirstWrong:
        return QStringLiteral("Faux. Tu peux demander de l'aide.");
    case Outcome::WrongAfterHelp:
        if (m_setup.secondWrong == SecondWrong::CorrectAtOnce)
            words = spokenCorrection();
        else
            words = QStringLiteral("Faux. Tu peux voir la correction.");
        break;
    }
    if (m_run.endedRun())
        words += QStringLiteral(" Score : %1 sur 100.").arg(m_run.points());
    return words;
}

QString LevelPage::spokenCorrection() const
{
    return QStringLiteral("Correction : ") + spoken::productWords(productText()) + QLatin1Char('.');
}

void LevelPage::recordAttempt(const Diagnosis &found, int attempt)
{
    // Every validation that passed the input check is logged, right answers included, with the
    // product text, the attempt number and the diagnosis codes.
    MistakeEntry entry;
    entry.when = Clock::now();
    entry.level = QString::number(m_setup.level);
    entry.product = productText();
    entry.attempt = attempt;
    entry.right = found.right;
    entry.codes = found.codes();
    // The pupil shown on this page, as for the result line.
    recordMistakes(this, m_lblNomEleve->text(), entry);
}

void LevelPage::showPoints()
{
    m_progressBar->setValue(m_run.points());
    m_lblNbPoints->setText(plain(m_run.points()));
}

// ------------------------------------------------------ help, correction

void LevelPage::giveHelp()
{
    // Help is taken only after a first wrong answer. takeHelp sets the help count to 1, so the
    // next right answer earns 12 points instead of 20.
    if (m_run.phase() != RunState::WaitingForHelp)
        return;
    m_run.takeHelp();
    if (m_setup.aideAfterHelp == AideAfterHelp::Hide) {
        m_cmdAide->hide();
        m_shape1->hide();
    } else {
        m_cmdAide->setEnabled(false);
    }
    m_cmdValider->setEnabled(true);
    m_faux->hide();
    if (m_setup.instructionOnHelp)
        showInstruction();
    // The answer is unlocked before showHelp, so the help's cells can be edited again.
    lockAnswer(false);
    showHelp();
    // What the help shows, in the order of its labels.
    QStringList words;
    if (m_instruction && m_instruction->isVisible())
        words << m_instruction->text();
    for (const QString &name : m_setup.helpLabels)
        if (QLabel *l = control<QLabel>(name); l && l->isVisible() && !l->text().isEmpty())
            words << l->text();
    spoken::announce(this, QStringLiteral("Aide : ") + words.join(QLatin1Char(' ')));
}

void LevelPage::correct()
{
    // correct() tests phase(), not state(). After a wrong answer following the help on product 5
    // the run is already over and state() reports RunOver, yet the correction must still be shown.
    if (m_run.phase() != RunState::WaitingForCorrection)
        return;
    if (m_cmdCorrection)
        m_cmdCorrection->hide();
    if (m_setup.correctionFrame && m_shape2)
        m_shape2->hide();
    m_faux->hide();
    // cmdSuivant is enabled only before product 5; on the last product the page then waits only
    // for the end timer and cmdFermer.
    m_cmdSuivant->setEnabled(!m_run.isLastProduct());
    m_run.correct();
    showCorrection();
    if (m_setup.focusButtons && m_cmdSuivant->isEnabled())
        m_cmdSuivant->setFocus();
    spoken::announce(this, spokenCorrection());
}

void LevelPage::nextProduct()
{
    // Moving on is accepted only after a right answer or a correction, and never once the run is
    // over.
    if (m_run.isOver() || (state() != RunState::Right && state() != RunState::Corrected))
        return;
    m_cmdSuivant->setEnabled(false);
    m_cmdValider->setEnabled(true);
    if (m_cmdCorrection)
        m_cmdCorrection->hide();
    m_juste->hide();
    m_faux->hide();
    m_cmdAide->hide();
    m_shape1->hide();
    if (m_shape2)
        m_shape2->hide();
    hideHelpLabels();
    // run.next() comes before drawProduct, so the draw and the counter see the new product number,
    // 2 after the first.
    m_run.next();
    showFirstInstruction();
    resetAnswer();
    lockAnswer(false);
    drawProduct(false);
    m_lblNbEssais->setText(plain(m_run.productNumber()));
    focusFirstCell();
}

// ------------------------------------------------------------ instruction

void LevelPage::showFirstInstruction()
{
    // Restores the setup's text, colour, size and boldness, so the instruction looks as it did at
    // the start, whatever the run has shown in it since.
    if (!m_instruction)
        return;
    const InstructionLook &look = m_setup.instruction;
    m_instruction->setText(look.text);
    ui::setColors(m_instruction, look.color, QColor());
    QFont f = m_instruction->font();
    f.setPointSizeF(look.size);
    f.setBold(look.bold);
    m_instruction->setFont(f);
    m_instruction->show();
}

void LevelPage::showInstruction()
{
    if (m_instruction)
        m_instruction->show();
}

void LevelPage::hideInstruction()
{
    if (m_instruction)
        m_instruction->hide();
}

// ------------------------------------------------------------ end of run

void LevelPage::saveResult()
{
    // The result goes to the pupil named on the page. A failed append shows an error naming the
    // file and any reason, but the run still ends. Reading results is enabled, the work marks are
    // refreshed and one end timer starts: Timer2 for a score above 89, Timer3 otherwise.
    ResultRecord record;
    record.level = m_setup.level;
    record.score = m_run.points();
    record.date = Clock::today();
    record.tables = resultTables();
    const QString pupil = m_lblNomEleve->text();
    QString reason;
    if (!ResultStore::appendResult(pupil, record, &reason)) {
        QString text = QStringLiteral("Le résultat n'a pas pu être enregistré dans le fichier « %1 ».")
                           .arg(pupil + QStringLiteral(".txt"));
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        Msg::error(this, text);
    }
    Shell::setReadPupilResultsEnabled(true);
    Shell::refreshWorkMarks();
    if (m_run.celebrates())
        m_timer2->start();
    else
        m_timer3->start();
}

void LevelPage::tickBravo()
{
    // The first three ticks show frmBravo and announce it, one each second. The fourth stops
    // Timer2 and closes the frame only if a tick opened it.
    if (m_run.bravoTick() == TimerStep::Show) {
        m_bravoOpen = true;
        showBravo();
        spoken::announce(this, QStringLiteral("Bravo !"));
    } else {
        m_timer2->stop();
        if (m_bravoOpen)
            closeBravo();
        m_bravoOpen = false;
    }
}

void LevelPage::tickFin()
{
    // Ticks 1 and 2 show frmFin; the third stops Timer3 and closes the frame if it was opened.
    if (m_run.finTick() == TimerStep::Show) {
        m_finOpen = true;
        showFin();
        spoken::announce(this, QStringLiteral("Fin."));
    } else {
        m_timer3->stop();
        if (m_finOpen)
            closeFin();
        m_finOpen = false;
    }
}

// ----------------------------------------------------------------- events

void LevelPage::keyPressEvent(QKeyEvent *event)
{
    // Enter validates; while cmdValider is disabled it does nothing, except
    // on a button the page itself has given the focus to (levels 13 and 14
    // after a right answer, a correction, the end of the run).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The event is accepted in every case, so Enter never reaches the focused widget. When
        // cmdValider is the default, it is clicked only while enabled and visible.
        event->accept();
        if (m_setup.validerIsDefault && m_cmdValider->isEnabled() && m_cmdValider->isVisible()) {
            m_cmdValider->click();
        } else if (m_setup.focusButtons && !m_cmdValider->isEnabled()) {
            QWidget *focus = focusWidget();
            if ((focus == m_cmdSuivant || focus == m_cmdFermer) && focus->isEnabled() && focus->isVisible())
                static_cast<QPushButton *>(focus)->click();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void LevelPage::closeEvent(QCloseEvent *event)
{
    // The timers are stopped first, so no later tick can open a frame after the page has closed.
    m_timer2->stop();
    m_timer3->stop();
    // A celebration never stays on the screen without its page.
    if (m_bravoOpen)
        closeBravo();
    if (m_finOpen)
        closeFin();
    m_bravoOpen = m_finOpen = false;
    QWidget::closeEvent(event);
}

} // namespace quillaro
