// "frmProgrèsElève": a pupil's scores over time, one line per level played,
// with the pass mark of 90 drawn across, on screen and on paper.

#include "core/ChartModule.h"
#include "core/Features.h"
#include "core/FixedDialog.h"
#include "core/FrenchText.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/TeacherLock.h"
#include "core/Ui.h"
#include "records/ClassResults.h"
#include "teacher/TeacherWindows.h"

#include <QGraphicsView>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <iterator>

namespace quillaro {

namespace {
const QString kProgress = QStringLiteral("frmProgrèsElève");
const char *const kPupilProperty = "quillaroPupil";

// One colour per level, distinct enough side by side and in print.
const QColor kLevelColours[kLevelCount] = {
    QColor(0x1F, 0x77, 0xB4), QColor(0xFF, 0x7F, 0x0E), QColor(0x2C, 0xA0, 0x2C), QColor(0xD6, 0x27, 0x28),
    QColor(0x94, 0x67, 0xBD), QColor(0x8C, 0x56, 0x4B), QColor(0xE3, 0x77, 0xC2), QColor(0x7F, 0x7F, 0x7F),
    QColor(0xBC, 0xBD, 0x22), QColor(0x17, 0xBE, 0xCF), QColor(0x00, 0x00, 0x80), QColor(0x80, 0x80, 0x00),
    QColor(0x00, 0x80, 0x80), QColor(0x80, 0x00, 0x00),
};

// The chart of a pupil's results, drawn by the chart module; a notice in
// its place when the module is missing.
QWidget *progressView(const QString &pupilName, const QString &className, QWidget *parent)
{
    ProgressChartData data = progressChartData(pupilName, className, readPupilEntries(pupilName));
    data.levelColours = QList<QColor>(std::begin(kLevelColours), std::end(kLevelColours));
    static const auto create = reinterpret_cast<CreateProgressChart>(
        Modules::resolve(QStringLiteral("quillaro_charts"), kCreateProgressChart));
    if (create)
        return create(data, parent);
    auto *missing = new QLabel(QStringLiteral("Le graphique ne peut pas être affiché : le module des graphiques "
                                              "de Quillaro (quillaro_charts) est absent. Réinstallez Quillaro."),
                               parent);
    missing->setWordWrap(true);
    missing->setAlignment(Qt::AlignCenter);
    return missing;
}

class PupilProgress : public FixedDialog
{
public:
    PupilProgress(const QString &pupilName, bool blocksFirstPage)
    {
        setObjectName(kProgress);
        setProperty(kPupilProperty, pupilName);
        setWindowTitle(QStringLiteral("Progrès ") + ofName(pupilName));
        ui::setBackground(this, QColor(0xC0, 0xFF, 0xC0));
        setFont(ui::font(QStringLiteral("Times New Roman"), 12));
        setFixedSizeCentred(13200, 8400);

        m_view = progressView(pupilName, Shell::className(), this);
        m_view->setObjectName(QStringLiteral("chtProgrès"));
        m_view->setGeometry(ui::rect(240, 240, 12720, 7080));

        QPushButton *print = ui::button(this, QStringLiteral("cmdImprimer"), QStringLiteral("&Imprimer"), 240, 7560,
                                        1935, 495, font(), QStringLiteral("Cliquez ici pour imprimer le graphique."));
        connect(print, &QPushButton::clicked, this, [this] { printChart(); });
        QPushButton *close = ui::button(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"), 11025, 7560,
                                        1935, 495, font());
        setEscapeButton(close);
        connect(close, &QPushButton::clicked, this, [this, blocksFirstPage] {
            if (blocksFirstPage)
                Shell::setFirstPageEnabled(true);
            this->close();
        });

        // Load
        if (blocksFirstPage)
            Shell::blockFirstPageWhile(this);
    }

private:
    void printChart()
    {
        PrintJob job(true);
        if (job.begin()) {
            // The chart's view drawn again at the page's scale: lines and
            // letters stay sharp. (The notice that stands in for a missing
            // module is printed as it is shown.)
            if (auto *view = qobject_cast<QGraphicsView *>(m_view))
                view->render(&job.painter(), job.pageRect(), QRect(), Qt::KeepAspectRatio);
            else
                m_view->render(&job.painter(), job.pageRect().topLeft().toPoint());
        }
        // The PDF written, or an error box naming the file and the reason.
        job.finish(this);
    }

    QWidget *m_view = nullptr;
};
} // namespace

ProgressChartData progressChartData(const QString &pupilName, const QString &className,
                                    QList<ResultEntry> entries)
{
    ProgressChartData data;
    data.title = QStringLiteral("Progrès ") + ofName(pupilName);
    if (!className.isEmpty())
        data.title += QStringLiteral(" (") + className + QLatin1Char(')');
    data.passScore = kPassScore;
    // In the order obtained: the file's, day by day.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ResultEntry &a, const ResultEntry &b) { return a.date < b.date; });
    // A day is named under its first result when the name before it is far
    // enough to leave room (about eight names along the axis).
    constexpr int kDatesAlong = 8;
    const double gap = double(entries.size()) / kDatesAlong;
    QDate day;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ResultEntry &e = entries[i];
        const double x = double(i + 1);
        data.points.append({e.level, x, e.score});
        if (e.date == day)
            continue;
        day = e.date;
        if (data.dates.isEmpty() || x - data.dates.last().x >= gap)
            data.dates.append({x, e.date.toString(QStringLiteral("dd/MM/yyyy"))});
    }
    return data;
}

void showProgressOf(const QString &pupilName, bool blocksFirstPage)
{
    QWidget *open = Shell::findWindow(kProgress);
    if (open && open->property(kPupilProperty).toString() != pupilName) {
        open->close();
        open = nullptr;
    }
    Shell::showWindow(kProgress, [&] { return new PupilProgress(pupilName, blocksFirstPage); });
}

void showPupilProgress()
{
    TeacherLock::lock();
    showProgressOf(Shell::pupilName(), true);
}

} // namespace quillaro
