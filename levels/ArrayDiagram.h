#pragma once
// The array diagram of levels 7 and 10: a rectangle of Multiplier lines and
// Multiplicand columns, cut into the part of the tens and the part of the
// units of one factor, each part labelled with its partial product. Level 7
// cuts the Multiplicand's columns (a vertical line), level 10 the
// Multiplier's lines (a horizontal line). The frame does not scale with the
// numbers.

#include "exercise/ColumnCalc.h"

#include <QList>
#include <QRect>

class QWidget;

namespace quillaro {

// Which factor the diagram cuts into its tens and its units.
enum class DiagramCut {
    Columns, // the Multiplicand: lblColonnes1/lblColonnes2, "colonnes"
    Lines    // the Multiplier: lblLignes1/lblLignes2, "lignes"
};

// Where the parts of the diagram stand; every rectangle is in layout units
// (left, top, width, height).
struct ArrayDiagramLayout
{
    DiagramCut cut = DiagramCut::Columns;
    QRect frame; // TourTableau
    int cutAt = 0; // LigneTableau: x of the vertical line, or y of the horizontal one
    QRect columns, columnsWord; // lblColonnes, Label6 "colonnes"
    QRect lines, linesWord;     // lblLignes, Label5 "lignes"
    QRect tensPart, tensWord;   // the tens of the cut factor and Label7
    QRect unitsPart, unitsWord; // its units and Label8
    QRect tensProduct;          // lblPr1, Times New Roman 36
    QRect unitsProduct;         // lblPr2, Times New Roman 24
};

// The diagram's captions for a product: the whole factors, the two parts of
// the cut factor, the word after the units part ("colonne"/"ligne" for a
// single one) and the two partial products (lblPr1 the tens', lblPr2 the
// units').
std::vector<ColumnCaption> arrayDiagramCaptions(DiagramCut cut, long long multiplicand, long long multiplier,
                                                const QString &tensProduct, const QString &unitsProduct);

// The widgets of the diagram on a page, hidden and shown together.
class ArrayDiagram
{
public:
    ArrayDiagram(QWidget *page, const ArrayDiagramLayout &layout);

    void setVisible(bool visible);

private:
    QList<QWidget *> m_widgets;
};

} // namespace quillaro
