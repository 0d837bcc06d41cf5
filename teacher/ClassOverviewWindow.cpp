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
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace quillaro {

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
const QString kRunsSeparator = QStringLiteral(" · ");
constexpr int kLastDateColumn = kLevelCount;  // after the 14 level columns
constexpr int kSortKey = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;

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
        return data(kSortKey).toLongLong() < other.data(kSortKey).toLongLong();
    }
};

// Paints "92 · 3" with the number of runs smaller than the best score.
class StandingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        const qsizetype split = text.indexOf(kRunsSeparator);
        if (split < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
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
        const int x = r.left() + std::max(2, (r.width() - width) / 2);
        const int baseline = r.top() + (r.height() + bigMetrics.ascent() - bigMetrics.descent()) / 2;
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
        painter->setFont(opt.font);
        painter->drawText(x, baseline, best);
        painter->setFont(small);
        painter->drawText(x + bigMetrics.horizontalAdvance(best), baseline, runs);
        painter->restore();
    }
};

QTableWidgetItem *levelItem(const LevelStanding &standing)
{
    if (!standing.runs)
        return new SortedItem(QString(), -1);
    auto *item = new SortedItem(QString::number(standing.best) + kRunsSeparator + QString::number(standing.runs),
                                qint64(standing.best) * 100000 + standing.runs);
    item->setBackground(standingColour(standing));
    item->setForeground(Qt::black);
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
    if (!standing.runs)
        return where + QStringLiteral("pas encore joué");
    return where
           + QStringLiteral("meilleur score %1, %2 essai%3")
                 .arg(standing.best)
                 .arg(standing.runs)
                 .arg(standing.runs > 1 ? QStringLiteral("s") : QString());
}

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
        setFixedSizeCentred(15000, 8400);

        const QList<PupilStanding> pupils = readClassStanding(className);
        QStringList names;
        for (const PupilStanding &pupil : pupils)
            names << pupil.name;

        m_table = makeTable(QStringLiteral("tblClasse"), int(pupils.size()));
        // As tall as its rows, up to the room the window has; it scrolls beyond.
        const int rowsHeight = m_table->horizontalHeader()->sizeHint().height()
                               + int(pupils.size()) * m_table->verticalHeader()->defaultSectionSize()
                               + 2 * m_table->frameWidth()
                               + m_table->horizontalScrollBar()->sizeHint().height(); // long names
        m_table->setGeometry(ui::px(240), ui::px(240), ui::px(14520), std::min(ui::px(6120), rowsHeight));
        QStringList headers;
        for (int level = 1; level <= kLevelCount; ++level)
            headers << QString::number(level);
        headers << QStringLiteral("Dernier essai");
        m_table->setHorizontalHeaderLabels(headers);
        m_table->setAccessibleName(QStringLiteral("Tableau de la classe %1 : meilleur score et nombre d'essais de "
                                                  "chaque élève à chaque niveau")
                                       .arg(className));
        m_table->setVerticalHeaderLabels(names);
        for (int row = 0; row < pupils.size(); ++row) {
            const PupilStanding &pupil = pupils[row];
            for (int level = 1; level <= kLevelCount; ++level) {
                QTableWidgetItem *item = levelItem(pupil.level(level));
                item->setData(Qt::AccessibleTextRole, spokenStanding(pupil.name, level, pupil.level(level)));
                m_table->setItem(row, level - 1, item);
            }
            auto *last = new SortedItem(pupil.lastDateText,
                                        pupil.lastDate.isValid() ? pupil.lastDate.toJulianDay() : -1);
            last->setData(Qt::AccessibleTextRole,
                          pupil.lastDate.isValid()
                              ? QStringLiteral("%1, dernier essai le %2").arg(pupil.name, pupil.lastDateText)
                              : QStringLiteral("%1 : aucun essai").arg(pupil.name));
            last->setData(kNameRole, pupil.name);
            m_table->setItem(row, kLastDateColumn, last);
        }
        // Sorting moves the cells but not the row headers: the names follow
        // their rows again.
        connect(m_table->model(), &QAbstractItemModel::layoutChanged, this, [this] {
            for (int row = 0; row < m_table->rowCount(); ++row)
                m_table->verticalHeaderItem(row)->setText(
                    m_table->item(row, kLastDateColumn)->data(kNameRole).toString());
        });
        // List order until the teacher sorts by a column.
        m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        m_table->setSortingEnabled(true);
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_table->setSelectionMode(QAbstractItemView::SingleSelection);
        m_table->setToolTip(QStringLiteral("Chaque case donne le meilleur score et, en petit, le nombre d'essais. "
                                           "Double-cliquez sur un élève pour voir ses progrès."));
        connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openProgress(row); });
        connect(m_table->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
                [this](int row) { openProgress(row); });

        m_totals = makeTable(QStringLiteral("tblTotaux"), 1);
        m_totals->horizontalHeader()->hide();
        m_totals->setAccessibleName(QStringLiteral("Nombre d'élèves à 90 ou plus, par niveau"));
        m_totals->setVerticalHeaderLabels({QStringLiteral("90 et plus")});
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
        m_totals->setFocusPolicy(Qt::NoFocus);
        m_totals->setSelectionMode(QAbstractItemView::NoSelection);
        m_totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int rowHeight = m_totals->verticalHeader()->defaultSectionSize();
        m_totals->setGeometry(m_table->x(), m_table->geometry().bottom() + 1, m_table->width(),
                              rowHeight + 2 * m_totals->frameWidth());
        // The totals follow the table's columns when it scrolls sideways.
        connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_totals->horizontalScrollBar(),
                &QScrollBar::setValue);
        const int headerWidth = std::max(m_table->verticalHeader()->sizeHint().width(),
                                         m_totals->verticalHeader()->sizeHint().width());
        m_table->verticalHeader()->setFixedWidth(headerWidth);
        m_totals->verticalHeader()->setFixedWidth(headerWidth);

        auto *legend = ui::label(this, QStringLiteral("lblLégende"),
                                 QStringLiteral("Meilleur score · nombre d'essais. Vert : 90 et plus ; orange : "
                                                "de 50 à 89 ; rouge : moins de 50. Ligne « 90 et plus » : "
                                                "nombre d'élèves ayant réussi le niveau."),
                                 240, 6960, 10800, 900, ui::font(QStringLiteral("Times New Roman"), 10));
        legend->setWordWrap(true);
        legend->move(m_totals->x(), m_totals->geometry().bottom() + ui::px(120));

        QPushButton *close = ui::button(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"), 12840, 7320,
                                        1935, 495, font());
        setEscapeButton(close);
        connect(close, &QPushButton::clicked, this, [this] {
            // A chart opened from this table goes with it.
            if (QWidget *chart = Shell::findWindow(QStringLiteral("frmProgrèsElève")))
                chart->close();
            Shell::setFirstPageEnabled(true);
            this->close();
        });

        // Load
        Shell::blockFirstPageWhile(this);
    }

private:
    QTableWidget *makeTable(const QString &name, int rows)
    {
        auto *table = new QTableWidget(rows, kLevelCount + 1, this);
        table->setObjectName(name);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setItemDelegate(new StandingDelegate(table));
        table->setWordWrap(false);
        QHeaderView *columns = table->horizontalHeader();
        columns->setSectionResizeMode(QHeaderView::Fixed);
        columns->setDefaultSectionSize(ui::px(840));
        columns->resizeSection(kLastDateColumn, ui::px(1440));
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        ui::setColors(table, Qt::black, Qt::white);
        return table;
    }

    void openProgress(int row)
    {
        if (const QTableWidgetItem *last = m_table->item(row, kLastDateColumn))
            showProgressOf(last->data(kNameRole).toString(), false);
    }

    QTableWidget *m_table = nullptr;
    QTableWidget *m_totals = nullptr;
};
} // namespace

void showClassOverview()
{
    TeacherLock::lock();
    Shell::showWindow(kOverview, [] { return new ClassOverview; });
}

} // namespace quillaro
