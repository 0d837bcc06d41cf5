#pragma once
// The pages of levels 3, 4 and 6: a product of two factors shown in boxes,
// one answer cell Text3 for the result, the 100-square array Carré whose
// members 40..48 are the table squares and which serves for the grid.

#include "exercise/LevelPage.h"
#include "levels/LevelLogic.h"

class QLineEdit;

namespace quillaro {

class ResultCellPage : public LevelPage
{
    Q_OBJECT
public:
    enum class Kind {
        WithGrid,    // level 3 frmCalcProdAvec: the grid is shown for every product
        WithoutGrid, // level 4 frmCalcProdSans: the grid comes back with the help
        Tens,        // level 6 frmProdDizUni: tens times a table factor
    };
    explicit ResultCellPage(Kind kind);

    Kind kind() const { return m_kind; }
    // The product being worked on (levels 3, 4) / (level 6).
    const OneDigitProduct &oneDigitProduct() const { return m_product; }
    const TensProduct &tensProduct() const { return m_tens; }
    int expected() const;

protected:
    void loadAdditions() override;
    void startAdditions() override;
    void drawProduct(bool first) override;
    QString checkInput() override;
    Diagnosis checkAnswer() override;
    QString productText() const override;
    void freezeAnswer() override;
    void lockAnswer(bool locked) override;
    void showHelp() override;
    void showCorrection() override;
    QString spokenCorrection() const override;
    void resetAnswer() override;
    void focusFirstCell() override;
    void wrongAnswerAdditions(bool afterHelp) override;

private:
    static LevelSetup setupFor(Kind kind);
    void showHelpLine(QLabel *label, const QString &text, double size, int left);
    void showFrozen(const QString &text);

    Kind m_kind;
    OneDigitProduct m_product;
    TensProduct m_tens;
    QLabel *m_nb1 = nullptr;
    QLabel *m_sign = nullptr;
    QLabel *m_nb2 = nullptr;
    QLabel *m_label5 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QLabel *m_label6 = nullptr;
    QLabel *m_lbl3 = nullptr;
    QLabel *m_aide1 = nullptr;
    QLabel *m_aide2 = nullptr;
};

} // namespace quillaro
