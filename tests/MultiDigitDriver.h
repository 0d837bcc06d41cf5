#pragma once
// Typing whole rows of the column levels 10 to 14 on their pages, for the
// GUI tests of these levels (with ColumnPageDriver.h).

#include "ColumnPageDriver.h"

namespace testing::multidigit {

// The cells of each row, from the units place leftwards.
inline const QStringList partial1{"Text1", "Text2", "Text9", "Text12", "Text22"};
inline const QStringList partial2{"Text3", "Text4", "Text8", "Text10", "Text13", "Text23"};
inline const QStringList partial3{"Text16", "Text17", "Text18", "Text19", "Text20", "Text21", "Text24"};
inline const QStringList result{"Text5", "Text6", "Text7", "Text11", "Text14", "Text15", "Text25"};

// Types the digits of a number into a row, one per cell from the units
// place; the cells left of its highest digit are emptied.
inline void typeRow(QWidget *page, const QStringList &row, long long value)
{
    for (int k = 0; k < row.size(); ++k) {
        auto *edit = testing::child<QLineEdit>(page, row[k]);
        if (!edit)
            return; // the level has no cell that far left
        if (value > 0 || k == 0)
            columns::type(page, row[k], QString::number(value % 10));
        else
            edit->clear();
        value /= 10;
    }
}

// The frozen digits of a row, from the units place ("-" for a hidden label).
inline QStringList frozenRow(QWidget *page, const QStringList &row, int places)
{
    QStringList digits;
    for (int k = 0; k < places; ++k) {
        const QString label = QStringLiteral("lbl") + row[k].mid(4);
        digits << (columns::visible(page, label) ? columns::text(page, label) : QStringLiteral("-"));
    }
    return digits;
}

} // namespace testing::multidigit
