#pragma once
// The page every level runs on. LevelPage builds the controls all level
// pages share (title row, pupil and class, table squares, "Commencer", the
// button row, "Juste" / "Faux", the frames, the counters, the progress bar,
// the two end timers) and runs the whole run: table choice, start,
// validation, help, correction, next product, points, the end of the run
// with its result line and the celebration or end window.
//
// A level derives from LevelPage, describes itself in a LevelSetup, builds
// its own answer area in its constructor and supplies its steps by
// overriding the hooks below. The flow itself lives here only. See
// exercise/DESIGN.md.
//
// Construction: the derived constructor builds its controls and then calls
// load() as its last statement (the page load needs the level's controls).

#include "core/Platform.h"
#include "exercise/ExerciseRun.h"
#include "exercise/SquareLabel.h"
#include "records/Mistakes.h"
#include "records/ResultStore.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quillaro {

// Where the nine table squares are.
enum class TableSquares {
    None,   // levels 1 and 2: no table choice
    Row,    // CarréD(0) .. CarréD(8) in one row (levels 5, 7 to 14)
    InGrid, // members 40 .. 48 of the 100-square array Carré (levels 3, 4, 6),
            // which the page builds and the level reuses for its grid
};

// What becomes of cmdAide once the help has been given.
enum class AideAfterHelp { Disable, Hide };

// What a wrong answer after the help leads to.
enum class SecondWrong {
    OfferCorrection, // cmdCorrection is shown (most levels)
    CorrectAtOnce,   // the correction step runs at once (level 2)
};

// How the instruction label first reads (start and each next product).
struct InstructionLook
{
    QString text;
    QColor color = QColor(0xFF, 0x00, 0xFF);
    double size = 14;
    bool bold = false;
};

// Everything a level says about itself that is plain data.
struct LevelSetup
{
    int level = 0;
    QString pageName;                  // "frmCalcProdSans"
    QString title;                     // window title
    QString subtitle;                  // Label1 at load; empty: Label1 hidden until the start
    TableSquares tableSquares = TableSquares::Row;
    int width = 11850;                 // layout units
    int height = 8490;
    QColor background = QColor(0xC0, 0xFF, 0xFF);

    // "Faux": its name and background (dark red text on it).
    QString fauxName = QStringLiteral("lblFaux");
    QColor fauxBackground = QColor(0xFF, 0xC0, 0xFF);

    // The instruction label the page builds (empty: none, the level builds
    // its own and overrides showInstruction / hideInstruction).
    QString instructionName = QStringLiteral("lblConsigne");
    InstructionLook instruction;
    bool instructionOnHelp = true;     // the help shows the instruction again (levels 1 to 4, 6)

    // The help labels the run hides (after a right answer, a wrong answer
    // after the help, at the next product). The level builds them.
    QStringList helpLabels = {QStringLiteral("lblAide1"), QStringLiteral("lblAide2")};

    AideAfterHelp aideAfterHelp = AideAfterHelp::Disable;
    SecondWrong secondWrong = SecondWrong::OfferCorrection;
    bool fauxAfterHelp = true;         // "Faux" shown on a wrong answer after the help (not on levels 1, 2)
    bool hideHelpOnSecondWrong = true; // a wrong answer after the help hides the help labels (not on level 1)
    bool correctionButton = true;      // false: no cmdCorrection at all (level 2)
    bool correctionFrame = false;      // Shape2: magenta frame shown with cmdCorrection (column levels)
    bool focusButtons = false;         // focus to cmdSuivant after a right answer or the correction,
                                       // to cmdFermer at the end of the run (level 14)
    bool validerIsDefault = true;      // Enter validates (not on level 2)

    QString commencerToolTip = QStringLiteral("Clique ici pour commencer l'exercice.");
    QString correctionToolTip = QStringLiteral("Clique ici pour avoir la bonne réponse.");
    QString aideToolTip = QStringLiteral("Clique ici pour obtenir de l'aide.");
};

class LevelPage : public QWidget
{
    Q_OBJECT
public:
    const LevelSetup &setup() const { return m_setup; }
    const ExerciseRun &run() const { return m_run; }
    RunState state() const { return m_run.state(); }
    const TableSelection &tables() const { return m_tables; }

    // The handlers of the page's events, as the controls call them.
    void clickTableSquare(int table);  // 1..9
    // Turns the squares of these tables green, as clicks would, while the
    // tables are being chosen; the other squares stay as they are.
    void chooseTables(const QList<int> &tables);
    void startRun();                   // cmdCommencer
    void validate();                   // cmdValider
    void giveHelp();                   // cmdAide
    void correct();                    // cmdCorrection
    void nextProduct();                // cmdSuivant
    void tickBravo();                  // Timer2
    void tickFin();                    // Timer3

protected:
    explicit LevelPage(const LevelSetup &setup, QWidget *parent = nullptr);

    // Runs the page load; the derived constructor calls it last.
    void load();

    // ---- Steps the level supplies ----

    // Page load: show the level's own look; hide the answer area. Called
    // after the common load (which already hid the common controls).
    virtual void loadAdditions() {}
    // Start of the run (cmdCommencer, or the load on levels 1 and 2):
    // show the answer area. Called before the first draw.
    virtual void startAdditions() {}
    // Choose the factors (table factor with drawTableFactor()), show them,
    // prepare the answer area. first: the start (or load) rather than cmdSuivant.
    virtual void drawProduct(bool first) = 0;
    // Input check: the error text for an incomplete or malformed entry
    // (the run shows it and stops), or an empty text. May empty a cell and
    // put the focus in it.
    virtual QString checkInput() = 0;
    // Answer check: right or wrong, and what is wrong, from the same
    // findings the help is written from (the pupil's mistakes record keeps
    // its codes). May keep the typed values for the help.
    virtual Diagnosis checkAnswer() = 0;
    // The product worked on, as shown, for the mistakes record: "47x8".
    virtual QString productText() const = 0;
    // Freeze step of a right answer: the entries become fixed labels.
    virtual void freezeAnswer() = 0;
    // Lock (after a wrong answer) or unlock (help, next product) the
    // entry cells. Pages whose cells are never locked leave it empty.
    virtual void lockAnswer(bool locked) { Q_UNUSED(locked); }
    // Help step, after the common steps of the help (help count 1, cmdAide
    // used, cmdValider enabled, "Faux" hidden, instruction shown when the
    // level wants it, cells unlocked): fill and show the help labels, empty
    // cells and move the focus as the level does.
    virtual void showHelp() = 0;
    // Correction step: write the right answer, frozen, with its instruction.
    virtual void showCorrection() = 0;
    // Next product, before the draw: empty and show the cells, hide the
    // frozen labels and whatever the level showed for the last product.
    virtual void resetAnswer() {}
    // Next product, at the very end: the focus to the first answer cell.
    virtual void focusFirstCell() {}
    // Additions to a wrong answer (afterHelp: the second one), called after
    // the common steps.
    virtual void wrongAnswerAdditions(bool afterHelp) { Q_UNUSED(afterHelp); }
    // Additions to a right answer, called before the freeze step.
    virtual void rightAnswerAdditions() {}
    // The instruction: first form (start, next product), shown again by the
    // help, hidden by a validation that passed the input check. The default
    // works on the label named setup().instructionName.
    virtual void showFirstInstruction();
    virtual void showInstruction();
    virtual void hideInstruction();
    // What a screen reader says once the correction is shown: by default
    // "Correction : 47 fois 8."; a level adds the right answer.
    virtual QString spokenCorrection() const;
    // The last column of the result line: the chosen tables (levels 1 and 2
    // write their fixed text; the store knows it from the level number).
    virtual TableSelection resultTables() const { return m_tables; }

    // ---- What the levels use ----

    Rng &rng() { return m_rng; }
    // Draws a table factor among the chosen tables (range 9, or 10 on level 5).
    int drawTableFactor(int range = 9);
    // A child control by name (nullptr when none).
    template<class T = QWidget>
    T *control(const QString &name) const { return findChild<T *>(name); }
    QLabel *helpLabel(int i) const;   // setup().helpLabels[i]
    void hideHelpLabels();
    void moveTo(QWidget *w, int left, int top, int width, int height);

    // The common controls.
    QLabel *m_lblTitre = nullptr;
    QLabel *m_lblNiveau = nullptr;
    QLabel *m_lblNomEleve = nullptr;
    QLabel *m_lblClasse = nullptr;
    QLabel *m_label1 = nullptr;        // subtitle, then the tables caption
    QLabel *m_label4 = nullptr;        // table-choice instruction (nullptr without table choice)
    QList<SquareLabel *> m_tableSquares;   // the nine squares, table i + 1 at index i
    QList<SquareLabel *> m_carre;      // Carré(0..99) when the squares are in the grid
    QPushButton *m_cmdCommencer = nullptr;
    QLabel *m_instruction = nullptr;   // lblConsigne (or the level's name)
    QPushButton *m_cmdValider = nullptr;
    QLabel *m_juste = nullptr;         // Label3
    QLabel *m_faux = nullptr;          // lblFaux or the level's name
    QPushButton *m_cmdAide = nullptr;
    QWidget *m_shape1 = nullptr;
    QPushButton *m_cmdCorrection = nullptr;  // nullptr on level 2
    QWidget *m_shape2 = nullptr;       // the correction frame, or the level's own Shape2
    QPushButton *m_cmdSuivant = nullptr;
    QLabel *m_lblEssais = nullptr;
    QLabel *m_lblNbEssais = nullptr;
    QLabel *m_lblScore = nullptr;
    QLabel *m_lblNbPoints = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_cmdFermer = nullptr;
    QTimer *m_timer2 = nullptr;
    QTimer *m_timer3 = nullptr;

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildCommonControls();
    void beginRun();          // the common part of the start
    void endRightOrSecondWrong();
    void saveResult();
    void showPoints();
    void recordAttempt(const Diagnosis &found, int attempt);
    // What a screen reader says after a validation.
    QString spokenOutcome(Outcome outcome) const;

    LevelSetup m_setup;
    ExerciseRun m_run;
    TableSelection m_tables;
    Rng m_rng;
    bool m_bravoOpen = false;  // this page's Timer2 has shown frmBravo and not closed it yet
    bool m_finOpen = false;
};

} // namespace quillaro
