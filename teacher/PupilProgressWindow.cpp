// "frmProgrèsElève": a pupil's scores over time, one line per level played,
// with the pass mark of 90 drawn across, on screen and on paper.

#include "core/Features.h"
#include "core/FixedDialog.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/TeacherLock.h"
#include "core/Ui.h"
#include "records/ResultLine.h"
#include "teacher/TeacherWindows.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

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

qreal dayPoint(const QDate &date)
{
    return qreal(date.startOfDay().toMSecsSinceEpoch());
}

QChart *progressChart(const QString &pupilName, const QString &className)
{
    auto *chart = new QChart;
    QString title = QStringLiteral("Progrès de ") + pupilName;
    if (!className.isEmpty())
        title += QStringLiteral(" (") + className + QLatin1Char(')');
    QFont titleFont = ui::font(QStringLiteral("Times New Roman"), 14, true);
    chart->setTitleFont(titleFont);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(ui::font(QStringLiteral("Times New Roman"), 10));

    const QList<ResultEntry> entries = readPupilEntries(pupilName);
    if (entries.isEmpty()) {
        chart->setTitle(title + QStringLiteral(" : aucun résultat"));
        return chart;
    }
    chart->setTitle(title);

    std::array<QLineSeries *, kLevelCount + 1> series{};
    QDate first = entries.first().date, last = first;
    for (const ResultEntry &entry : entries) {
        QLineSeries *&line = series[size_t(entry.level)];
        if (!line) {
            line = new QLineSeries;
            line->setName(QStringLiteral("Niveau %1").arg(entry.level));
            line->setPointsVisible(true);
            line->setMarkerSize(8);
            line->setPen(QPen(kLevelColours[entry.level - 1], 2));
        }
        line->append(dayPoint(entry.date), entry.score);
        first = std::min(first, entry.date);
        last = std::max(last, entry.date);
    }
    // A margin on both sides, so that the first and last points are not
    // cut by the axes (a single day still gets a readable width).
    const qint64 margin = std::max<qint64>(1, first.daysTo(last) / 20);
    first = first.addDays(-margin);
    last = last.addDays(margin);

    auto *dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("dd/MM/yyyy"));
    dates->setTitleText(QStringLiteral("Date"));
    dates->setRange(first.startOfDay(), last.startOfDay());
    dates->setTickCount(std::min<qint64>(6, first.daysTo(last) + 1));
    auto *scores = new QValueAxis;
    scores->setRange(0, 100);
    scores->setTickCount(11);
    scores->setLabelFormat(QStringLiteral("%d"));
    scores->setTitleText(QStringLiteral("Score sur 100"));
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(scores, Qt::AlignLeft);

    auto *pass = new QLineSeries;
    pass->setName(QStringLiteral("Réussite : 90"));
    pass->setPen(QPen(Qt::darkGreen, 2, Qt::DashLine));
    pass->append(dayPoint(first), kPassScore);
    pass->append(dayPoint(last), kPassScore);
    for (QLineSeries *line : series) {
        if (!line)
            continue;
        chart->addSeries(line);
        line->attachAxis(dates);
        line->attachAxis(scores);
    }
    chart->addSeries(pass);
    pass->attachAxis(dates);
    pass->attachAxis(scores);
    return chart;
}

class PupilProgress : public FixedDialog
{
public:
    PupilProgress(const QString &pupilName, bool blocksFirstPage)
    {
        setObjectName(kProgress);
        setProperty(kPupilProperty, pupilName);
        setWindowTitle(QStringLiteral("Progrès de ") + pupilName);
        ui::setBackground(this, QColor(0xC0, 0xFF, 0xC0));
        setFont(ui::font(QStringLiteral("Times New Roman"), 12));
        setFixedSizeCentred(13200, 8400);

        m_view = new QChartView(progressChart(pupilName, Shell::className()), this);
        m_view->setObjectName(QStringLiteral("chtProgrès"));
        m_view->setRenderHint(QPainter::Antialiasing);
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
        if (!job.begin()) {
            Msg::error(this, QStringLiteral("Le graphique n'a pas pu être imprimé."));
            return;
        }
        // The view drawn again at the page's scale: lines and letters stay sharp.
        m_view->render(&job.painter(), job.pageRect(), QRect(), Qt::KeepAspectRatio);
        job.finish(this);
    }

    QChartView *m_view = nullptr;
};
} // namespace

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
