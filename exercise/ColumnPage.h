#pragma once
// The level page of every product worked in columns. ColumnPage is a
// LevelPage that runs a ColumnExercise: it lays out the exercise's cells
// (ColumnCells), fills in the run's steps from the engine (draw, input
// check, answer check, freeze, help, correction, next product) and places
// the run's buttons and counters around a right-hand or central answer
// area. A level unit derives from it, adds what is its own (factor
// digits, signs, rules, grid, diagram, explanation labels) and calls
// load() last.
//
// Column pages never lock their cells: after a wrong answer they stay
// editable and only cmdValider waits for the help.

#include "exercise/ColumnCalc.h"
#include "exercise/ColumnCells.h"
#include "exercise/LevelPage.h"

#include <initializer_list>
#include <memory>

class QFrame;

namespace quillaro {

// Where a help label stands (layout units); it is sized to its text.
struct HelpPlace
{
    QString name;
    int left = 0;
    int top = 0;
};

// What a column level says about its page besides the run's LevelSetup.
struct ColumnPageSetup
{
    std::vector<HelpPlace> helpPlaces;
    int helpMaxWidth = 7200;   // help labels wrap beyond this width
    bool observeLabel = true;  // lblObsRép "Observe bien la bonne réponse !" shown by the correction
    bool focusOnStart = false; // the start puts the focus in the first cell (levels 8, 9)
    // lblExplications (and lblObsRép at the same place).
    int explanationLeft = 480;
    int explanationTop = 6000;
    int explanationWidth = 6930; // clear of cmdValider
    int explanationHeight = 1140;
    // Top of the first of the two rows of buttons at the bottom right.
    int buttonsTop = 6000;
};

// The LevelSetup shared by the column levels: "Faux" is Label2 on light
// yellow, the instruction is lblExplications, cmdAide is hidden once used,
// the instruction does not come back with the help, Shape2 frames
// cmdCorrection.
LevelSetup columnLevelSetup(int level, const QString &pageName, const QString &title,
                            const QString &subtitle, const QStringList &helpLabels);

class ColumnPage : public LevelPage
{
    Q_OBJECT
public:
    // The button grid of the bottom right corner: three columns, two rows.
    static constexpr int kButtonColumns[3] = {7470, 8940, 10395};
    static constexpr int kButtonRows[2] = {6000, 6840};
    static constexpr int kButtonWidth = 1335;
    static constexpr int kButtonHeight = 675;
    ColumnExercise &exercise() { return *m_exercise; }
    const ColumnExercise &exercise() const { return *m_exercise; }

protected:
    ColumnPage(const LevelSetup &setup, const ColumnPageSetup &columns,
               std::unique_ptr<ColumnExercise> exercise);

    ColumnCells &cells() { return *m_cells; }

    // Widgets of the answer area that the load hides and the start shows
    // (factor digits, signs, rules).
    void addAreaWidget(QWidget *w) { m_area << w; }

    // "Juste", cmdAide framed by Shape1 and cmdCorrection framed by Shape2
    // share one place, the answer's outcome (a button 1335 x 675).
    void placeOutcomeControls(int left, int top);

    // Building helpers, in layout units.
    // A white bordered digit box (495 x 615, Times New Roman 24, centred).
    QLabel *digitBox(const QString &name, int left, int top, const QColor &digit);
    // A sign beside the column ("x", "+").
    QLabel *sign(const QString &name, const QString &text, int left, int top, bool italic = false);
    // A horizontal rule from x1 to x2 at y.
    QFrame *rule(const QString &name, int x1, int x2, int y, const QColor &color);
    // The names of the partial products right of their rows, lblProd1,
    // lblProd2 ... (blue, Times New Roman 18, 500 high, 60 under the row's
    // top); empty until the first product, never hidden.
    void partialNames(int left, int width, std::initializer_list<int> rowTops);

    // ---- Additions a level unit may make ----
    // After each draw, once the sheet and captions are shown.
    virtual void productDrawn() {}
    // After the correction is written and frozen.
    virtual void correctionShownAdditions() {}
    // At the next product, before the draw.
    virtual void resetAdditions() {}

    // ---- The run's steps, from the engine ----
    void loadAdditions() override;
    void startAdditions() override;
    void drawProduct(bool first) override;
    QString checkInput() override;
    Diagnosis checkAnswer() override;
    QString productText() const override;
    void freezeAnswer() override;
    void showHelp() override;
    void showCorrection() override;
    QString spokenCorrection() const override;
    void resetAnswer() override;
    void focusFirstCell() override;

private:
    void placeRunControls();

    ColumnPageSetup m_columns;
    std::unique_ptr<ColumnExercise> m_exercise;
    std::unique_ptr<ColumnCells> m_cells;
    QList<QWidget *> m_area;
    QLabel *m_obsRep = nullptr;
};

} // namespace quillaro
