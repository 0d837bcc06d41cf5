// The two results viewers: "frmLecRésElCh" shows the whole results file of
// the pupil shown on the first start page, "frmLectRésultElèves" lists the
// results of one level for every pupil of the class.

#include "core/Features.h"
#include "core/FixedDialog.h"
#include "core/Shell.h"
#include "core/TeacherLock.h"
#include "core/Ui.h"
#include "records/ResultStore.h"
#include "reports/ResultsListing.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace quillaro {

namespace {
// Each viewer's object name, also the name it is shown under through Shell::showWindow.
const QString kPupilViewer = QStringLiteral("frmLecRésElCh");
const QString kClassViewer = QStringLiteral("frmLectRésultElèves");

// name becomes the label's object name and text its caption.
struct Heading
{
    const char *name;
    const char *text;
    int column; // 1-based column of the result lines the heading starts over
};

// Places the headings in a row above `box`, over the columns of the
// fixed-pitch text it shows.
void placeHeadings(QWidget *parent, QWidget *box, const QList<Heading> &headings, int top)
{
    const QFontMetricsF metrics(box->font());
    // The width of '0' stands for every character, which holds for a fixed-pitch font such as the
    // Courier New both boxes use.
    const double charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    const int textLeft = box->x() + 6; // frame and margin of the box
    for (const Heading &h : headings) {
        QLabel *label = ui::label(parent, QString::fromUtf8(h.name), QString::fromUtf8(h.text), 0, top, 0, 0,
                                  ui::font(QStringLiteral("Times New Roman"), 12, true),
                                  {Qt::black, QColor(), false, Qt::AlignLeft | Qt::AlignVCenter, false, true});
        // The label is made at x 0, then moved so it starts over its column: with characters 7 px
        // wide, column 10 lands 63 px right of the text's left edge.
        label->move(textLeft + int(charWidth * (h.column - 1)), label->y());
    }
}

// Shows the latest results of the pupil on the first start page in a read-only box, with the
// headings placed over its columns.
class PupilViewer : public FixedDialog
{
public:
    PupilViewer()
    {
        setObjectName(kPupilViewer);
        ui::setBackground(this, QColor(0xC0, 0xFF, 0xC0));
        setFont(ui::font(QStringLiteral("Times New Roman"), 12));
        setFixedSizeCentred(10800, 6600);

        auto *text = new QPlainTextEdit(this);
        text->setObjectName(QStringLiteral("txtRésultats"));
        text->setAccessibleName(QStringLiteral("Résultats de l'élève"));
        text->setGeometry(ui::rect(240, 720, 10320, 4800));
        text->setFont(ui::font(QStringLiteral("Courier New"), 10));
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // No wrapping, so each result line keeps one row and its columns stay under the headings.
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setReadOnly(true);
        placeHeadings(this, text,
                      {{"lblNiveau", "Niveau ", 1}, {"lblScore", "Score sur 100", 10}, {"lblDate", "Date", 35},
                       {"lblTables", "Tables", 52}},
                      300);
        QPushButton *close = ui::button(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"), 4680, 5760,
                                        1455, 495, font());
        setEscapeButton(close);
        // Fermer enables the first page again before the dialog closes.
        connect(close, &QPushButton::clicked, this, [this] {
            Shell::setFirstPageEnabled(true);
            this->close();
        });

        // Load
        Shell::blockFirstPageWhile(this);
        const QString pupil = Shell::pupilName();
        // The title is built from whatever Shell gives, even an empty pupil name.
        setWindowTitle(QStringLiteral("Résultats de ") + pupil + QStringLiteral("     ") + Shell::className());
        text->clear();
        // The latest records only, read from the end of the file, so that
        // a huge or damaged file opens at once.
        if (pupilNameProblem(pupil).isEmpty() && ResultStore::hasResults(pupil)) {
            const ResultStore::LatestResults latest = ResultStore::latestResultLines(pupil, latestRecordsShown());
            // The text is gathered into one string and set once, rather than appended line by
            // line.
            QString content;
            // The note goes first when older records were left out, then each line followed by a
            // newline.
            if (latest.olderLeftOut)
                content = olderResultsNote() + QLatin1Char('\n');
            for (const QString &line : latest.lines)
                content += line + QLatin1Char('\n');
            text->setPlainText(content);
        }
    }
};

// Lists, for the class Shell::className() gives, the result lines of the level typed in its field:
// Afficher appends the listing, Effacer empties the list, Fermer enables the first page again and
// closes.
class ClassViewer : public FixedDialog
{
public:
    ClassViewer()
    {
        setObjectName(kClassViewer);
        setWindowTitle(QStringLiteral("Lecture des résultats des élèves pour le niveau choisi"));
        ui::setBackground(this, QColor(0x80, 0xFF, 0x80));
        setFont(ui::font(QStringLiteral("Times New Roman"), 12));
        setFixedSizeCentred(10800, 7560);

        ui::label(this, QStringLiteral("lblNiveau"), QStringLiteral("Tapez le niveau (Ex : 4) :"), 240, 240, 0, 0,
                  ui::font(QStringLiteral("Times New Roman"), 12, true),
                  {Qt::black, QColor(), false, Qt::AlignLeft | Qt::AlignVCenter, false, true});
        m_level = new QLineEdit(this);
        m_level->setObjectName(QStringLiteral("txtNiveau"));
        m_level->setAccessibleName(QStringLiteral("Niveau à afficher"));
        m_level->setGeometry(ui::rect(3240, 180, 735, 405));
        m_level->setAlignment(Qt::AlignCenter);
        m_level->setFont(ui::font(QStringLiteral("Times New Roman"), 12, true));
        ui::setColors(m_level, Qt::red, Qt::white);

        m_list = new QListWidget(this);
        m_list->setObjectName(QStringLiteral("lstRésultElèves"));
        m_list->setAccessibleName(QStringLiteral("Résultats des élèves pour ce niveau"));
        m_list->setGeometry(ui::rect(240, 1200, 10320, 5280));
        m_list->setFont(ui::font(QStringLiteral("Courier New"), 10));
        // Every entry is one line of the same font: measuring the first is
        // enough (measuring each one cost more than reading the files).
        m_list->setUniformItemSizes(true);
        // Columns 2, 14, 35 and 52 here, against 1, 10, 35 and 52 in the pupil viewer.
        placeHeadings(this, m_list,
                      {{"Label1", "Niveau", 2}, {"lblScore", "Score", 14}, {"lblDate", "Date", 35},
                       {"lblTables", "Tables", 52}},
                      780);

        const QString showTip = QStringLiteral("Cliquez ici pour afficher les résultats des élèves.");
        QPushButton *show = ui::button(this, QStringLiteral("cmdAfficher"), QStringLiteral("&Afficher"), 240, 6720,
                                       1935, 495, font(), showTip);
        QPushButton *clear = ui::button(this, QStringLiteral("cmdEffacer"), QStringLiteral("&Effacer"), 4440, 6720,
                                        1935, 495, font(), showTip);
        QPushButton *close = ui::button(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"), 8640, 6720,
                                        1935, 495, font(),
                                        QStringLiteral("Cliquez ici pour quitter les résultats de tous les élèves."));
        show->setDefault(true);
        setEscapeButton(close);
        connect(show, &QPushButton::clicked, this, [this] {
            // The typed text is compared character for character with each line's level key: "4"
            // finds level 4 but "04" or " 4" finds none. addItems adds to what is already listed,
            // so a second click lists everything again below.
            m_list->addItems(classListing(Shell::className(), m_level->text()));
        });
        connect(clear, &QPushButton::clicked, m_list, &QListWidget::clear);
        connect(close, &QPushButton::clicked, this, [this] {
            Shell::setFirstPageEnabled(true);
            this->close();
        });

        // Load
        TeacherLock::lock();
        Shell::blockFirstPageWhile(this);
        // Focus goes to the level field, so the teacher types the level first.
        m_level->setFocus();
    }

private:
    // Both are children of the dialog, which deletes them with it; set once in the constructor.
    QLineEdit *m_level = nullptr;
    QListWidget *m_list = nullptr;
};
} // namespace

void showPupilResultsViewer()
{
    // The lambda makes a new viewer; when it runs is up to Shell::showWindow.
    Shell::showWindow(kPupilViewer, [] { return new PupilViewer; });
}

void showClassResultsViewer()
{
    Shell::showWindow(kClassViewer, [] { return new ClassViewer; });
}

} // namespace quillaro
