// The AppStream metainfo made at configuration gives each screenshot the
// size of its file.

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

class TestMetainfo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screenshotSizes()
    {
        // QUILLARO_METAINFO and QUILLARO_CAPTURES are paths given as macros when the test is
        // built.
        QFile file(QStringLiteral(QUILLARO_METAINFO));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(file.readAll());
        // Captures the width, the height and the PNG name after /captures/; an image element
        // written with its attributes in another order does not match.
        static const QRegularExpression image(
            QStringLiteral("<image type=\"source\" width=\"(\\d+)\" height=\"(\\d+)\">[^<]*/captures/([a-z]+\\.png)</image>"));
        int shots = 0;
        for (const QRegularExpressionMatch &m : image.globalMatch(xml)) {
            const QString png = QDir(QStringLiteral(QUILLARO_CAPTURES)).filePath(m.captured(3));
            // QImageReader reads the size from the file header; an invalid size means the file is
            // missing or unreadable.
            const QSize size = QImageReader(png).size();
            QVERIFY2(size.isValid(), qPrintable(png));
            QCOMPARE(QSize(m.captured(1).toInt(), m.captured(2).toInt()), size);
            ++shots;
        }
        QCOMPARE(shots, 3);
        QCOMPARE(xml.count(QStringLiteral("<screenshot")), 3 + 1); // and "<screenshots>"
    }
};

// No widget is created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestMetainfo)
#include "tst_metainfo.moc"
