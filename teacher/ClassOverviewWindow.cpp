// "frmTableauClasse": where every pupil of the class stands, one row per
// pupil of the class's list and one column per level, with the class's
// totals under the table.

#include "core/Features.h"
#include "core/FixedDialog.h"
#include "core/Shell.h"
#include "core/TeacherLock.h"
#include "core/Ui.h"
#include "records/ClassResults.h"
#include "teacher/TeacherWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace quillaro {

// Colour of a level cell, chosen from the best score: no colour (an invalid QColor) for a level
// never run, green from kPassScore up, orange from 50 and red below 50. For example, a best of 42
// after any run is red.
QColor standingColour(const LevelStanding &standing)
{
    if (!standing.runs)
        return QColor();
    if (standing.best >= kPassScore)
        return QColor(0x8C, 0xD9, 0x8C);
    if (standing.best >= 50)
        return QColor(0xFF, 0xC0, 0x66);
    return QColor(0xF2, 0x8B, 0x82);
}

namespace {
const QString kOverview = QStringLiteral("frmTableauClasse");
// levelItem writes this between the best score and the runs, and StandingDelegate searches for it
// to split the text again, so both sides change together.
const QString kRunsSeparator = QStringLiteral(" · ");
constexpr int kLastDateColumn = kLevelCount;  // after the 14 level columns
// Role holding the number a SortedItem compares instead of its text.
constexpr int kSortKey = Qt::UserRole;
// Role on each last-date cell holding the pupil's name, which moves with the row when the table is
// sorted.
constexpr int kNameRole = Qt::UserRole + 1;
constexpr int kCellPadding = 4; // pixels left and right of a score

// A cell that sorts by its key (a best score, a day) rather than its text;
// empty cells come first in ascending order.
class SortedItem : public QTableWidgetItem
{
public:
    SortedItem(const QString &text, qint64 key) : QTableWidgetItem(text)
    {
        setData(kSortKey, key);
        setTextAlignment(Qt::AlignCenter);
    }
    bool operator<(const QTableWidgetItem &other) const override
    {
        // Compares the stored keys as 64-bit integers; unplayed levels and pupils with no date
        // carry -1, below any real score key or day number.
        return data(kSortKey).toLongLong() < other.data(kSortKey).toLongLong();
    }
};

// Paints "92 · 3" with the number of runs smaller than the best score.
class StandingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // As wide as the text painted, the runs smaller.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base hint keeps the row height; only the width is replaced, and only for texts
        // holding the separator.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const qsizetype split = opt.text.indexOf(kRunsSeparator);
        if (split >= 0) {
            QFont small = opt.font;
            // The same 0.75 scale as paint uses, so the width measured is the width drawn.
            small.setPointSizeF(opt.font.pointSizeF() * 0.75);
            const int painted = QFontMetrics(opt.font).horizontalAdvance(opt.text.left(split))
                                + QFontMetrics(small).horizontalAdvance(opt.text.mid(split));
            // Padding goes on both sides, so a text 40 pixels wide asks for 48.
            size.setWidth(painted + 2 * kCellPadding);
        }
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        const qsizetype split = text.indexOf(kRunsSeparator);
        // Texts without the separator (empty cells, dates, totals) get the standard painting.
        if (split < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The style draws the background, selection and focus with no text, then the two parts are
        // drawn by hand on top.
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const QString best = text.left(split);
        const QString runs = text.mid(split);
        QFont small = opt.font;
        small.setPointSizeF(opt.font.pointSizeF() * 0.75);
        const QFontMetrics bigMetrics(opt.font), smallMetrics(small);
        const int width = bigMetrics.horizontalAdvance(best) + smallMetrics.horizontalAdvance(runs);
        const QRect r = opt.rect;
        // Centred when the cell is wider than the text, but never nearer than kCellPadding to the
        // left edge: a 60-pixel cell with 40 pixels of text starts 10 in, a 40-pixel cell starts 4
        // in.
        const int x = r.left() + std::max(kCellPadding, (r.width() - width) / 2);
        // Centres the big font's glyph box vertically: a 24-pixel row with ascent 12 and descent 4
        // puts the baseline 16 below the top.
        const int baseline = r.top() + (r.height() + bigMetrics.ascent() - bigMetrics.descent()) / 2;
        painter->save();
        // The pen follows the selection so the text stays readable on the highlight.
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
        painter->setFont(opt.font);
        painter->drawText(x, baseline, best);
        painter->setFont(small);
        // The runs start where the best score's advance ends, on the same baseline, so the
        // separator's spaces come out small too.
        painter->drawText(x + bigMetrics.horizontalAdvance(best), baseline, runs);
        painter->restore();
    }
};

QTableWidgetItem *levelItem(const LevelStanding &standing)
{
    // An unplayed level shows nothing, has no colour and gets the key -1, so it comes first in
    // ascending order.
    if (!standing.runs)
        return new SortedItem(QString(), -1);
    // The key sorts by best score, then by runs: a best of 92 after 3 runs gives 9200003, after 12
    // runs 9200012, and 93 after 1 run gives 9300001, above both. This holds while runs stay under
    // 100000.
    auto *item = new SortedItem(QString::number(standing.best) + kRunsSeparator + QString::number(standing.runs),
                                qint64(standing.best) * 100000 + standing.runs);
    item->setBackground(standingColour(standing));
    // Black text goes with the fixed cell colours rather than the palette's text colour.
    item->setForeground(Qt::black);
    // The plural "s" is added only for more than one run.
    item->setToolTip(QStringLiteral("Dernier score : %1 le %2\nMeilleur score : %3 en %4 essai%5")
                         .arg(standing.lastScore)
                         .arg(standing.lastDateText)
                         .arg(standing.best)
                         .arg(standing.runs)
                         .arg(standing.runs > 1 ? QStringLiteral("s") : QString()));
    return item;
}

// What a screen reader says of a cell: "Léa, niveau 4 : meilleur score 84, 1 essai".
QString spokenStanding(const QString &pupil, int level, const LevelStanding &standing)
{
    const QString where = QStringLiteral("%1, niveau %2 : ").arg(pupil, QString::number(level));
    // A level never run is spoken as not yet played, with no score.
    if (!standing.runs)
        return where + QStringLiteral("pas encore joué");
    return where
           + QStringLiteral("meilleur score %1, %2 essai%3")
                 .arg(standing.best)
                 .arg(standing.runs)
                 .arg(standing.runs > 1 ? QStringLiteral("s") : QString());
}

// The overview window holds the table of standings, a one-row totals table under it, a legend and
// a close button, all laid out by fitToContents once built.
class ClassOverview : public FixedDialog
{
public:
    ClassOverview()
    {
        setObjectName(kOverview);
        const QString className = Shell::className();
        setWindowTitle(QStringLiteral("Tableau de la classe ") + className);
        ui::setBackground(this, QColor(0xC0, 0xFF, 0xC0));
        setFont(ui::font(QStringLiteral("Times New Roman"), 12));

        // Rows follow the order readClassStanding returns until the teacher sorts.
        const QList<PupilStanding> pupils = readClassStanding(className);
        QStringList names;
        for (const PupilStanding &pupil : pupils)
            names << pupil.name;

        // One row per pupil, with kLevelCount level columns and the last-date column.
        m_table = makeTable(QStringLiteral("tblClasse"), int(pupils.size()));
        QStringList headers;
        for (int level = 1; level <= kLevelCount; ++level)
            headers << QString::number(level);
        headers << QStringLiteral("Dernier essai");
        m_table->setHorizontalHeaderLabels(headers);
        m_table->setAccessibleName(QStringLiteral("Tableau de la classe %1 : meilleur score et nombre d'essais de "
                                                  "chaque élève à chaque niveau")
                                       .arg(className));
        // Row headers hold the names; the labels do not move with sorting, which the layoutChanged
        // handler below makes up for.
        m_table->setVerticalHeaderLabels(names);
        for (int row = 0; row < pupils.size(); ++row) {
            const PupilStanding &pupil = pupils[row];
            for (int level = 1; level <= kLevelCount; ++level) {
                // Level numbers start at 1 and columns at 0, so level 4 goes in column 3.
                QTableWidgetItem *item = levelItem(pupil.level(level));
                item->setData(Qt::AccessibleTextRole, spokenStanding(pupil.name, level, pupil.level(level)));
                m_table->setItem(row, level - 1, item);
            }
            // Sorted by Julian day, with -1 for a pupil who never ran, so such pupils come first
            // in ascending order.
            auto *last = new SortedItem(pupil.lastDateText,
                                        pupil.lastDate.isValid() ? pupil.lastDate.toJulianDay() : -1);
            last->setData(Qt::AccessibleTextRole,
                          pupil.lastDate.isValid()
                              ? QStringLiteral("%1, dernier essai le %2").arg(pupil.name, pupil.lastDateText)
                              : QStringLiteral("%1 : aucun essai").arg(pupil.name));
            // The name rides on this cell, so sorting carries it with its row.
            last->setData(kNameRole, pupil.name);
            m_table->setItem(row, kLastDateColumn, last);
        }
        // Sorting moves the cells but not the row headers: the names follow
        // their rows again.
        connect(m_table->model(), &QAbstractItemModel::layoutChanged, this, [this] {
            // Every row was given a last-date cell above, so item() finds one for each row after
            // any sort.
            for (int row = 0; row < m_table->rowCount(); ++row)
                m_table->verticalHeaderItem(row)->setText(
                    m_table->item(row, kLastDateColumn)->data(kNameRole).toString());
        });
        // List order until the teacher sorts by a column.
        m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        // Sorting is turned on only after every item is set, because with sorting on, QTableWidget
        // may move rows while they are being filled.
        m_table->setSortingEnabled(true);
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_table->setSelectionMode(QAbstractItemView::SingleSelection);
        m_table->setToolTip(QStringLiteral("Chaque case donne le meilleur score et, en petit, le nombre d'essais. "
                                           "Double-cliquez sur un élève pour voir ses progrès."));
        // A double-click on a cell or on the name opens that row's progress; the name is read from
        // the row's own cell, so it is right after any sort.
        connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openProgress(row); });
        connect(m_table->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
                [this](int row) { openProgress(row); });

        // The totals have the same columns as the table, so their widths can be copied one to one.
        m_totals = makeTable(QStringLiteral("tblTotaux"), 1);
        m_totals->horizontalHeader()->hide();
        m_totals->setAccessibleName(QStringLiteral("Nombre d'élèves à 90 ou plus, par niveau"));
        m_totals->setVerticalHeaderLabels({QStringLiteral("90 et plus")});
        // Indexed by level number, 1 to kLevelCount; index 0 is not read.
        const std::array<int, kLevelCount + 1> passed = passedCounts(pupils);
        for (int level = 1; level <= kLevelCount; ++level) {
            auto *item = new QTableWidgetItem(QString::number(passed[size_t(level)]));
            item->setTextAlignment(Qt::AlignCenter);
            item->setToolTip(QStringLiteral("Nombre d'élèves ayant obtenu 90 ou plus au niveau %1").arg(level));
            item->setData(Qt::AccessibleTextRole,
                          QStringLiteral("Niveau %1 : %2 élève%3 à 90 ou plus")
                              .arg(level)
                              .arg(passed[size_t(level)])
                              .arg(passed[size_t(level)] > 1 ? QStringLiteral("s") : QString()));
            m_totals->setItem(0, level - 1, item);
        }
        m_totals->setItem(0, kLastDateColumn, new QTableWidgetItem(QString()));
        // The totals take no focus or selection and have no scroll bars of their own; they move
        // sideways only through the table's horizontal scroll bar.
        m_totals->setFocusPolicy(Qt::NoFocus);
        m_totals->setSelectionMode(QAbstractItemView::NoSelection);
        m_totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The totals follow the table's columns when it scrolls sideways.
        connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_totals->horizontalScrollBar(),
                &QScrollBar::setValue);

        // Zero geometry here: fitToContents places and sizes the legend.
        m_legend = ui::label(this, QStringLiteral("lblLégende"),
                             QStringLiteral("Meilleur score · nombre d'essais. Vert : 90 et plus ; orange : "
                                            "de 50 à 89 ; rouge : moins de 50. Ligne « 90 et plus » : "
                                            "nombre d'élèves ayant réussi le niveau."),
                             0, 0, 0, 0, ui::font(QStringLiteral("Times New Roman"), 10));
        m_legend->setWordWrap(true);

        // m_empty is set only here, and when it is set, fitToContents lays out the sentence
        // instead of the tables.
        if (pupils.isEmpty()) {
            // Nothing to show in a table: a sentence says why.
            m_table->hide();
            m_totals->hide();
            m_legend->hide();
            m_empty = ui::label(this, QStringLiteral("lblAucunElève"),
                                QStringLiteral("La classe %1 n'a encore aucun élève. Ajoutez ses élèves par le "
                                               "menu Elèves, « Entrée et choix des noms d'élèves ».")
                                    .arg(className),
                                0, 0, 0, 0, font());
            m_empty->setWordWrap(true);
        }

        // fitToContents moves and sizes the button again, so the rectangle given here does not
        // last.
        m_close = ui::button(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"), 0, 0, 1935, 495, font());
        setEscapeButton(m_close);
        connect(m_close, &QPushButton::clicked, this, [this] {
            // A chart opened from this table goes with it.
            if (QWidget *chart = Shell::findWindow(QStringLiteral("frmProgrèsElève")))
                chart->close();
            // Closing also gives the first page back.
            Shell::setFirstPageEnabled(true);
            this->close();
        });

        QWidget *first = Shell::findWindow(QStringLiteral("frmDébut"));
        // Fitted to the first page's screen when that page is found, otherwise with a null screen.
        fitToContents(first ? first->screen() : nullptr);

        // Load
        Shell::blockFirstPageWhile(this);
    }

private:
    // Both tables are read-only, use StandingDelegate and have fixed section sizes, so only
    // fitToContents sets their widths.
    QTableWidget *makeTable(const QString &name, int rows)
    {
        auto *table = new QTableWidget(rows, kLevelCount + 1, this);
        table->setObjectName(name);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setItemDelegate(new StandingDelegate(table));
        table->setWordWrap(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ui::setColors(table, Qt::black, Qt::white);
        return table;
    }

    // Columns as wide as their texts (the names, "Dernier essai", the dates,
    // the scores), the table as large as its rows and columns, the window as
    // large as the table: all within the screen's room, the table scrolling
    // only what the room cannot hold.
    void fitToContents(QScreen *screen)
    {
        // Measured as the style will show them, in a window whose frame the
        // platform can tell.
        ensurePolished();
        winId();
        const int margin = ui::px(240);
        const int gap = ui::px(120);
        const QSize room = ui::roomOnScreen(this, screen);

        // Each column as wide as its widest text (its title, the scores, the
        // dates), the same in both tables.
        m_table->resizeColumnsToContents();
        // The totals' columns are copied from the table so each count stands under its level.
        for (int c = 0; c < m_table->columnCount(); ++c)
            m_totals->setColumnWidth(c, m_table->columnWidth(c));
        // Both row headers take the wider of the two hints, so the columns of both tables start at
        // the same x.
        const int headerWidth = std::max(m_table->verticalHeader()->sizeHint().width(),
                                         m_totals->verticalHeader()->sizeHint().width());
        m_table->verticalHeader()->setFixedWidth(headerWidth);
        m_totals->verticalHeader()->setFixedWidth(headerWidth);

        const int frame = 2 * m_table->frameWidth();
        const int rowHeight = m_table->verticalHeader()->defaultSectionSize();
        // The full width the table wants: row headers, all columns and the frame on both sides.
        const int columnsWidth = headerWidth + m_table->horizontalHeader()->length() + frame;
        // The header as tall as the table will make it.
        const QHeaderView *top = m_table->horizontalHeader();
        // The full height the rows want, header included, with no scroll bar.
        const int rowsHeight = std::max(top->minimumHeight(), top->sizeHint().height())
                               + m_table->verticalHeader()->length() + frame;
        const int totalsHeight = rowHeight + 2 * m_totals->frameWidth();
        // One scroll bar thickness, the larger of the two, serves for both directions.
        const int scrollBar = std::max(m_table->verticalScrollBar()->sizeHint().width(),
                                       m_table->horizontalScrollBar()->sizeHint().height());
        const int buttonHeight = ui::px(495);
        const int buttonWidth = ui::px(1935);

        // The width first: the table's, or the screen's room less the margins.
        const int widest = std::max(room.width() - 2 * margin, buttonWidth);
        int width = std::min(columnsWidth, widest);
        // Columns that do not fit bring a horizontal scroll bar, and the rows must then leave room
        // for its height.
        const bool sideways = columnsWidth > width;
        // The legend (or the sentence of an empty class) wraps to that width.
        QLabel *words = m_empty ? m_empty : m_legend;
        // An empty class's sentence may spread to ui::px(9000) if the room allows, but never
        // narrower than width.
        const int textWidth = m_empty ? std::max(width, std::min(widest, ui::px(9000))) : width;
        const int wordsHeight = words->heightForWidth(textWidth);
        // Everything under the table: the totals (unless the class is empty), the words between
        // two gaps, the button and the bottom margin.
        const int below = (m_empty ? 0 : totalsHeight) + gap + wordsHeight + gap + buttonHeight + margin;
        // Then the height the rows may take.
        const int tallest = std::max(rowHeight, room.height() - margin - below);
        const int wanted = rowsHeight + (sideways ? scrollBar : 0);
        const int height = std::min(wanted, tallest);
        const bool rowsScroll = height < wanted;
        if (rowsScroll && !sideways)
            width = std::min(width + scrollBar, widest); // room for the rows' scroll bar

        int y = margin;
        if (m_empty) {
            // With no tables, the window is as wide as the sentence.
            width = textWidth;
        } else {
            m_table->setGeometry(margin, y, width, height);
            y += height;
            // The totals end where the table's scroll bar begins, so their columns stay under the
            // table's.
            m_totals->setGeometry(margin, y, width - (rowsScroll ? scrollBar : 0), totalsHeight);
            y += totalsHeight;
        }
        y += gap;
        words->setGeometry(margin, y, textWidth, wordsHeight);
        y += wordsHeight + gap;
        // The window is as wide as the wider of the tables and the words, plus both margins.
        const int windowWidth = std::max(width, textWidth) + 2 * margin;
        m_close->setGeometry(windowWidth - margin - buttonWidth, y, buttonWidth, buttonHeight);
        setFixedSize(windowWidth, y + buttonHeight + margin);
        ui::placeCentred(this, screen);
    }

    void openProgress(int row)
    {
        // The name is read from the row's last-date cell, so it is the pupil of the row as sorted,
        // not of the list's row.
        if (const QTableWidgetItem *last = m_table->item(row, kLastDateColumn))
            showProgressOf(last->data(kNameRole).toString(), false);
    }

    QTableWidget *m_table = nullptr;
    QTableWidget *m_totals = nullptr;
    QLabel *m_legend = nullptr;
    // Null unless the class has no pupils; fitToContents branches on it.
    QLabel *m_empty = nullptr;
    QPushButton *m_close = nullptr;
};
} // namespace

void showClassOverview()
{
    TeacherLock::lock();
    // Shell::showWindow is given the window's name and a factory that builds a ClassOverview.
    Shell::showWindow(kOverview, [] { return new ClassOverview; });
}

} // namespace quillaro
