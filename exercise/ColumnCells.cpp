/*
 * Builds the widgets of a column sheet and moves text and visibility between them and a
 * ColumnSheet. The constructor walks the layout's cells in order and makes, for each one, a hidden
 * text box and, where the spec names a label, a hidden label on the same rectangle. Because of
 * this, m_edits, m_labels and layout.cells share one index. pull copies the typed texts into the
 * sheet by cell name, and push shows the sheet's state on the widgets. A page calls pull before
 * the engine reads or changes the sheet, and push after it.
 */
#include "exercise/ColumnCells.h"

#include "core/Ui.h"

#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

namespace quillaro {

void blackBorder(CachedLabel *label)
{
    // A box drawn in the colour of its digit (a frame) would not read as a box.
    label->setFrameShape(QFrame::NoFrame);
    label->setContentsMargins(1, 1, 1, 1);
    label->setInnerBox(Qt::black);
}

ColumnCells::ColumnCells(QWidget *page, const ColumnLayout &layout)
    : m_layout(layout)
{
    for (const CellSpec &spec : m_layout.cells) {
        const QFont font = ui::font(QStringLiteral("Times New Roman"), spec.points);
        auto *edit = new QLineEdit(page);
        edit->setObjectName(spec.name);
        edit->setFont(font);
        edit->setAlignment(Qt::AlignCenter);
        edit->setGeometry(ui::rect(spec.left, spec.top, spec.width, spec.height));
        ui::setColors(edit, spec.digitColor, spec.background);
        edit->setToolTip(spec.toolTip);
        // The spoken name takes the index this cell is about to get, which is m_edits.size()
        // before the append: the first cell is index 0.
        edit->setAccessibleName(spokenCellName(m_layout, int(m_edits.size())));
        edit->hide();
        m_edits << edit;

        CachedLabel *label = nullptr;
        if (!spec.labelName.isEmpty()) {
            ui::LabelStyle style;
            style.text = spec.digitColor;
            style.background = spec.background;
            style.border = spec.labelBorder;
            style.align = Qt::AlignCenter;
            style.wrap = false;
            // The label is made after the edit is appended, so its index is m_edits.size() - 1 and
            // it gets the same spoken name as its edit.
            label = ui::label(page, spec.labelName, QString(), spec.left, spec.top, spec.width,
                              spec.height, font, style);
            // Frozen, it reads its digit; the description says which one it is.
            label->setAccessibleDescription(spokenCellName(m_layout, int(m_edits.size()) - 1));
            if (spec.labelBorder)
                blackBorder(label);
            label->hide();
        }
        // A null pointer stands where a cell has no label, so m_labels stays aligned with m_edits.
        // push and hideAll test for it.
        m_labels << label;
    }
    // The order of the Tab key; hidden cells are skipped by the toolkit.
    for (int i = 1; i < m_layout.tabOrder.size(); ++i)
        QWidget::setTabOrder(edit(m_layout.tabOrder[i - 1]), edit(m_layout.tabOrder[i]));
}

QLineEdit *ColumnCells::edit(const QString &name) const
{
    const int i = m_layout.indexOf(name);
    // An unknown name gives -1 from indexOf and so nullptr here; focus() relies on this.
    return i < 0 ? nullptr : m_edits[i];
}

QLabel *ColumnCells::label(const QString &name) const
{
    const int i = m_layout.indexOf(name);
    return i < 0 ? nullptr : m_labels[i];
}

void ColumnCells::pull(ColumnSheet &sheet) const
{
    for (int i = 0; i < m_edits.size(); ++i)
        sheet.setText(m_layout.cells[std::size_t(i)].name, m_edits[i]->text());
}

void ColumnCells::push(const ColumnSheet &sheet)
{
    for (int i = 0; i < m_edits.size(); ++i) {
        const CellState &state = sheet.state(i);
        // An unchanged box is left untouched, because QLineEdit::setText would also reset its
        // cursor and clear its undo history.
        if (m_edits[i]->text() != state.text)
            m_edits[i]->setText(state.text);
        m_edits[i]->setVisible(state.shown);
        if (QLabel *label = m_labels[i]) {
            label->setText(state.labelText);
            label->setVisible(state.labelShown);
            // The label lies on the same rectangle as its edit, so it is raised to be drawn on
            // top.
            if (state.labelShown)
                label->raise();
        }
    }
}

void ColumnCells::hideAll()
{
    for (QLineEdit *edit : m_edits)
        edit->hide();
    for (QLabel *label : m_labels)
        if (label)
            label->hide();
}

void ColumnCells::focus(const QString &name)
{
    // An unknown name gives a null edit, and then nothing takes the focus.
    if (QLineEdit *e = edit(name))
        e->setFocus();
}

} // namespace quillaro
