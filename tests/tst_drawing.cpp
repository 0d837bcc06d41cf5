// What the pages' controls draw: the labels and squares paint their own
// caption and copy what they painted, and the program's style copies
// buttons and progress bars from its cache. All must look as Qt's own
// drawing did.

#include "core/CachedLabel.h"
#include "core/PixmapSharingStyle.h"
#include "core/Ui.h"
#include "exercise/ColumnCells.h"
#include "exercise/SquareLabel.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

using namespace quillaro;

namespace {

QImage picture(QWidget *w)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w->render(&image);
    return image;
}

// A label set up as makeSquareArray sets up a square.
void squareLike(QLabel *label, const QColor &color)
{
    label->setFont(ui::font(QStringLiteral("Times New Roman"), 24));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    ui::setBordered(label, true);
    ui::setColors(label, Qt::black, color);
    label->resize(41, 41);
}

} // namespace

class TestDrawing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The program's labels paint their text themselves, and copy an opaque
    // one from the cache: the same pixels as QLabel's, in the program's
    // first frame (drawn in place), the first time a copy is kept and after.
    void labelDrawsAsAQLabel_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("border");  // line width, 0: none
        QTest::addColumn<QColor>("ground");  // invalid: transparent
        QTest::addColumn<bool>("enabled");
        const int topLeft = int(Qt::AlignLeft | Qt::AlignTop);
        const int centre = int(Qt::AlignCenter);
        const int bottomRight = int(Qt::AlignRight | Qt::AlignBottom);
        const QString instruction = QStringLiteral("Choisis la table ou les tables. Pour cela, clique sur les "
                                                   "cases ci-dessous pour les faire passer en vert.");
        QTest::newRow("title") << QStringLiteral("QUILLARO") << centre << true << 1 << QColor(0xC0, 0xC0, 0xC0)
                               << true;
        QTest::newRow("framed, left") << QStringLiteral("Niveau 8") << topLeft << true << 1
                                      << QColor(0xFF, 0xFF, 0xC0) << true;
        QTest::newRow("framed, right") << QStringLiteral("12") << bottomRight << false << 2 << QColor(Qt::white)
                                       << true;
        QTest::newRow("wrapped instruction") << instruction << centre << true << 0 << QColor() << true;
        QTest::newRow("wrapped, filled") << instruction << topLeft << true << 0 << QColor(0x00, 0xFF, 0xFF)
                                         << true;
        QTest::newRow("disabled") << QStringLiteral("Faux") << centre << false << 1 << QColor(0xFF, 0xC0, 0xC0)
                                  << false;
        QTest::newRow("empty box") << QString() << centre << false << 1 << QColor(Qt::yellow) << true;
    }

    void labelDrawsAsAQLabel()
    {
        QFETCH(QString, caption);
        QFETCH(int, align);
        QFETCH(bool, wrap);
        QFETCH(int, border);
        QFETCH(QColor, ground);
        QFETCH(bool, enabled);
        QWidget page;
        ui::setBackground(&page, QColor(0xFF, 0xFF, 0x80));
        ui::LabelStyle look;
        look.text = QColor(0x80, 0x00, 0x80);
        look.background = ground;
        look.border = border > 0;
        look.align = Qt::Alignment(align);
        look.wrap = wrap;
        const QFont font = ui::font(QStringLiteral("Times New Roman"), 18.75, true);
        QLabel *mine = ui::label(&page, QStringLiteral("lblMine"), caption, 0, 0, 3000, 1200, font, look);
        QVERIFY(qobject_cast<CachedLabel *>(mine));
        auto *theirs = new QLabel(caption, &page);
        theirs->setTextFormat(Qt::PlainText);
        theirs->setFont(font);
        ui::setColors(theirs, look.text, look.background);
        ui::setBordered(theirs, look.border);
        theirs->setAlignment(look.align);
        theirs->setWordWrap(wrap);
        theirs->resize(mine->size());
        for (QLabel *l : {mine, theirs}) {
            l->setLineWidth(qMax(1, border));
            l->setEnabled(enabled);
        }
        const QImage expected = picture(theirs);
        drawFirstFrameInPlace();
        QCOMPARE(picture(mine), expected);
        QVERIFY(!keepsCopies());
        QCoreApplication::processEvents();  // the first frame is over
        QVERIFY(keepsCopies());
        QCOMPARE(picture(mine), expected);
        QCOMPARE(picture(mine), expected);  // copied
    }

    // A transparent label is copied on its page's colour only where nothing
    // else is under it: over another control it is drawn in place.
    void labelOverAnotherControl()
    {
        const QFont font = ui::font(QStringLiteral("Times New Roman"), 18);
        QImage pictures[2];
        for (int mine = 0; mine < 2; ++mine) {
            QWidget page;
            ui::setBackground(&page, QColor(0xFF, 0xFF, 0xC0));
            page.resize(200, 100);
            auto *below = new QWidget(&page);
            ui::setBackground(below, Qt::red);
            below->setGeometry(0, 0, 60, 60);
            ui::LabelStyle look;
            look.text = Qt::blue;
            QLabel *label = mine ? ui::label(&page, QStringLiteral("lblDessus"), QStringLiteral("Juste"), 0, 0, 0, 0,
                                             font, look)
                                 : new QLabel(QStringLiteral("Juste"), &page);
            label->setTextFormat(Qt::PlainText);
            label->setFont(font);
            label->setAlignment(look.align);
            label->setWordWrap(look.wrap);
            ui::setColors(label, look.text, QColor());
            label->setGeometry(30, 30, 120, 40);
            pictures[mine] = picture(&page);
        }
        QCOMPARE(pictures[1], pictures[0]);
    }

    // A column page's digit box: white, a black box one pixel wide inside
    // its edge whatever the colour of its digit, the digit inside.
    void digitBoxKeepsItsBlackBox()
    {
        QWidget page;
        ui::LabelStyle look;
        look.text = QColor(0xFF, 0x00, 0x00);
        look.background = Qt::white;
        look.border = true;
        look.align = Qt::AlignCenter;
        look.wrap = false;
        const QFont font = ui::font(QStringLiteral("Times New Roman"), 24);
        CachedLabel *box = ui::label(&page, QStringLiteral("lblChiffre"), QStringLiteral("7"), 0, 0, 495, 615, font, look);
        blackBorder(box);

        auto *plain = new QLabel(QStringLiteral("7"), &page);
        plain->setTextFormat(Qt::PlainText);
        plain->setFont(font);
        ui::setColors(plain, look.text, look.background);
        plain->setAlignment(look.align);
        plain->setContentsMargins(1, 1, 1, 1);
        plain->resize(box->size());
        QImage expected = picture(plain);
        QPainter ring(&expected);
        ring.setPen(Qt::black);
        ring.drawRect(expected.rect().adjusted(0, 0, -1, -1));
        ring.end();
        QCOMPARE(picture(box), expected);
        QCOMPARE(picture(box), expected);  // copied
    }

    void squareDrawsAsALabel_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("color");
        QTest::newRow("table square") << QStringLiteral("7") << true << QColor(Qt::white);
        QTest::newRow("chosen") << QStringLiteral("9") << true << QColor(0x00, 0xFF, 0x00);
        QTest::newRow("disabled") << QStringLiteral("3") << false << QColor(Qt::yellow);
        QTest::newRow("empty grid square") << QString() << false << QColor(Qt::yellow);
    }

    void squareDrawsAsALabel()
    {
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        QFETCH(QColor, color);
        QWidget page;
        auto *label = new QLabel(&page);
        squareLike(label, color);
        label->setText(caption);
        label->setEnabled(enabled);
        const QList<SquareLabel *> squares = makeSquareArray(&page, QStringLiteral("Carré"), 1, color, 615);
        SquareLabel *square = squares.first();
        square->setText(caption);
        square->setEnabled(enabled);
        square->makeToggle(Qt::white, QStringLiteral("Table de 7"), QStringLiteral("choisie"));
        square->show();
        QCOMPARE(square->size(), label->size());
        QCOMPARE(picture(square), picture(label));
    }

    // A square that takes the focus never builds a text document for its
    // caption (a focusable label would, at a cost above the square's own),
    // and shows the focus mark when it has the focus.
    void focusableSquareKeepsItsCaptionLight()
    {
        QWidget page;
        const QList<SquareLabel *> squares = makeSquareArray(&page, QStringLiteral("CarréD"), 2, Qt::white);
        for (SquareLabel *s : squares) {
            s->setText(QStringLiteral("4"));
            s->makeToggle(Qt::white, QStringLiteral("Table de 4"), QStringLiteral("choisie"));
            s->show();
        }
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        squares[1]->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(squares[1]->hasFocus());
        const QImage unfocused = picture(squares[0]);
        squares[0]->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(squares[0]->hasFocus());
        QVERIFY(picture(squares[0]) != unfocused);
        squares[1]->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(squares[1]->hasFocus());
        QCOMPARE(picture(squares[0]), unfocused);
        QVERIFY(page.findChildren<QTextDocument *>().isEmpty());
    }

    // Buttons, progress bars and boxed labels look the same through the
    // program's style, drawn afresh or copied from its cache (a bar on its
    // page's colour), at every value of the bar.
    void styleDrawsAsTheBaseStyle()
    {
        QWidget page;
        ui::setBackground(&page, QColor(0xFF, 0xFF, 0xC0));
        auto *button = new QPushButton(QStringLiteral("&Valider"), &page);
        button->setDefault(true);
        button->setFont(ui::font(QStringLiteral("Times New Roman"), 18));
        button->setGeometry(10, 10, 97, 45);
        auto *other = new QPushButton(QStringLiteral("&Suivant"), &page);
        other->setGeometry(10, 60, 97, 45);
        other->setEnabled(false);
        auto *bar = new QProgressBar(&page);
        bar->setRange(0, 100);
        bar->setTextVisible(false);
        bar->setGeometry(10, 110, 217, 25);
        const QList<int> values = {0, 20, 60, 100};
        QList<QLabel *> boxes;
        for (int width : {1, 2, 3}) {
            auto *box = new QLabel(QStringLiteral("Niveau 8"), &page);
            box->setFrameShape(QFrame::Box);
            box->setLineWidth(width);
            box->setGeometry(240, 10 + 50 * width, 120, 40);
            ui::setColors(box, QColor(0xFF, 0x00, 0x00), QColor(0xC0, 0xC0, 0xFF));
            boxes << box;
        }

        QList<QImage> before;
        for (int value : values) {
            bar->setValue(value);
            before << picture(bar);
        }
        QList<QImage> boxesBefore;
        for (QLabel *box : boxes)
            boxesBefore << picture(box);
        const QImage buttonBefore = picture(button);
        const QImage otherBefore = picture(other);

        installPixmapSharingStyle();
        for (int pass = 0; pass < 2; ++pass) {  // the second pass is copied from the cache
            for (int i = 0; i < values.size(); ++i) {
                bar->setValue(values[i]);
                QCOMPARE(picture(bar), before[i]);
            }
            for (int i = 0; i < boxes.size(); ++i)
                QCOMPARE(picture(boxes[i]), boxesBefore[i]);
            QCOMPARE(picture(button), buttonBefore);
            QCOMPARE(picture(other), otherBefore);
        }
    }
};

QTEST_MAIN(TestDrawing)
#include "tst_drawing.moc"
