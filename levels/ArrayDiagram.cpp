/*
 * Builds the widgets of the array diagram on a page and the captions that fill them.
 * arrayDiagramCaptions splits the cut factor into its tens and its units and pairs each caption
 * with a label's object name. The constructor creates those labels under the same names, empty,
 * beside a red frame and its cut line. setVisible shows or hides every widget the constructor
 * made, all at once.
 */
#include "levels/ArrayDiagram.h"

#include "core/NumberText.h"
#include "core/Ui.h"

#include <QFrame>
#include <QLabel>

namespace quillaro {

namespace {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kGrey(0xE0, 0xE0, 0xE0);

QString times() { return QStringLiteral("Times New Roman"); }

QString partName(DiagramCut cut, int part)
{
    // For example, Columns and part 1 give "lblColonnes1", and Lines and part 2 give "lblLignes2".
    return (cut == DiagramCut::Columns ? QStringLiteral("lblColonnes%1") : QStringLiteral("lblLignes%1")).arg(part);
}

QString partWord(DiagramCut cut, bool single)
{
    if (cut == DiagramCut::Columns)
        return single ? QStringLiteral("colonne") : QStringLiteral("colonnes");
    return single ? QStringLiteral("ligne") : QStringLiteral("lignes");
}

} // namespace

std::vector<ColumnCaption> arrayDiagramCaptions(DiagramCut cut, long long multiplicand, long long multiplier,
                                                const QString &tensProduct, const QString &unitsProduct)
{
    const long long factor = cut == DiagramCut::Columns ? multiplicand : multiplier;
    // Worked example: Columns with multiplicand 47 cuts 47 into "40" and "7", so Label8 reads
    // "colonnes". A units digit of 1, as in 41, gives the singular "colonne".
    const long long units = factor % 10;
    return {
        {QStringLiteral("lblPr1"), tensProduct},
        {QStringLiteral("lblPr2"), unitsProduct},
        {QStringLiteral("lblLignes"), plain(multiplier)},
        {QStringLiteral("lblColonnes"), plain(multiplicand)},
        {partName(cut, 1), plain(factor - units)},
        {partName(cut, 2), plain(units)},
        {QStringLiteral("Label8"), partWord(cut, units == 1)},
    };
}

ArrayDiagram::ArrayDiagram(QWidget *page, const ArrayDiagramLayout &l)
{
    m_widgets << ui::frame(page, QStringLiteral("TourTableau"), l.frame.x(), l.frame.y(), l.frame.width(),
                           l.frame.height(), kRed, 3);
    auto *line = new QFrame(page);
    line->setObjectName(QStringLiteral("LigneTableau"));
    // The cut line is 3 pixels thick and starts one pixel before cutAt, so it is centred on it. It
    // is vertical across the frame's height for Columns and horizontal across its width for Lines.
    if (l.cut == DiagramCut::Columns)
        line->setGeometry(ui::px(l.cutAt) - 1, ui::px(l.frame.y()), 3, ui::px(l.frame.height()));
    else
        line->setGeometry(ui::px(l.frame.x()), ui::px(l.cutAt) - 1, ui::px(l.frame.width()), 3);
    ui::setBackground(line, kRed);
    m_widgets << line;

    ui::LabelStyle box;
    box.background = kGrey;
    box.border = true;
    box.align = Qt::AlignCenter;
    box.wrap = false;
    ui::LabelStyle word;
    word.text = kBlue;
    word.wrap = false;
    const QFont boxFont = ui::font(times(), 14.25);
    const QFont wordFont = ui::font(times(), 12, true);
    const auto add = [&](const QString &name, const QString &text, const QRect &r, const QFont &font,
                         const ui::LabelStyle &style) {
        m_widgets << ui::label(page, name, text, r.x(), r.y(), r.width(), r.height(), font, style);
    };
    // Label7 and Label8 both start with the plural word. The captions later replace Label8's text
    // with the singular when the units part is 1.
    const QString partWords = partWord(l.cut, false);
    add(QStringLiteral("lblColonnes"), QString(), l.columns, boxFont, box);
    add(QStringLiteral("Label6"), QStringLiteral("colonnes"), l.columnsWord, wordFont, word);
    add(partName(l.cut, 1), QString(), l.tensPart, boxFont, box);
    add(QStringLiteral("Label7"), partWords, l.tensWord, wordFont, word);
    add(partName(l.cut, 2), QString(), l.unitsPart, boxFont, box);
    add(QStringLiteral("Label8"), partWords, l.unitsWord, wordFont, word);
    add(QStringLiteral("lblLignes"), QString(), l.lines, boxFont, box);
    add(QStringLiteral("Label5"), QStringLiteral("lignes"), l.linesWord, wordFont, word);

    ui::LabelStyle product;
    product.text = kBlue;
    product.align = Qt::AlignCenter;
    product.wrap = false;
    // The tens' product gets the larger font (36) and the units' product 24.
    add(QStringLiteral("lblPr1"), QString(), l.tensProduct, ui::font(times(), 36), product);
    add(QStringLiteral("lblPr2"), QString(), l.unitsProduct, ui::font(times(), 24), product);
}

void ArrayDiagram::setVisible(bool visible)
{
    for (QWidget *w : std::as_const(m_widgets))
        w->setVisible(visible);
}

} // namespace quillaro
