/*
 * Data-driven Qt tests pin down two number helpers: plain and spaced turn integers into text, and
 * cellValue turns what a pupil types into a double. Each _data slot adds named rows that the
 * same-named slot reads with QFETCH. QTEST_MAIN runs the slots in declaration order. The rows fix
 * how cellValue treats blanks, signs, decimals, exponents, hexadecimal and octal forms, and text
 * too long or too large to read.
 */
#include "TestSupport.h"

#include "core/NumberText.h"

#include <QTest>
#include <cmath>

using namespace quillaro;

class TestNumberText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void plainAndSpaced_data()
    {
        QTest::addColumn<long long>("n");
        QTest::addColumn<QString>("plainForm");
        QTest::addColumn<QString>("spacedForm");
        // spaced puts a blank before a number that is not negative, and no blank before a minus
        // sign: 0 gives " 0" but -3 gives "-3".
        QTest::newRow("zero") << 0LL << "0" << " 0";
        QTest::newRow("positive") << 728LL << "728" << " 728";
        QTest::newRow("negative") << -3LL << "-3" << "-3";
    }
    void plainAndSpaced()
    {
        QFETCH(long long, n);
        QFETCH(QString, plainForm);
        QFETCH(QString, spacedForm);
        QCOMPARE(plain(n), plainForm);
        QCOMPARE(spaced(n), spacedForm);
        // The sentence already ends with a space, so spaced's own blank makes two spaces before
        // 42.
        QCOMPARE(QStringLiteral("Le produit ") + spaced(42), QStringLiteral("Le produit  42"));
    }

    void cellValueReads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("digits") << "56" << 56.0;
        // Text with no digit to read gives 0 rather than an error.
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blanks only") << "   " << 0.0;
        QTest::newRow("full stop alone") << "." << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("blanks around") << "  42 " << 42.0;
        // Blanks, tabs and line breaks are skipped wherever they sit, so "1 2 3" reads as 123.
        QTest::newRow("blanks inside") << "1 2 3" << 123.0;
        QTest::newRow("tab and line feed inside") << "1\t2\n3" << 123.0;
        QTest::newRow("CR LF inside") << "12\r\n3" << 123.0;
        QTest::newRow("leading zeros") << "007" << 7.0;
        QTest::newRow("plus sign") << "+8" << 8.0;
        QTest::newRow("minus sign") << "-8" << -8.0;
        QTest::newRow("blank after sign") << "- 8" << -8.0;
        QTest::newRow("two signs") << "+-8" << 0.0;
        QTest::newRow("minus zero") << "-0" << 0.0;
        QTest::newRow("decimals") << "12.5" << 12.5;
        QTest::newRow("decimals only") << ".25" << 0.25;
        QTest::newRow("trailing full stop") << "12." << 12.0;
        // Reading stops at the first character that cannot continue the number and keeps what came
        // before: "12,5" gives 12, and "1.2.3" gives 1.2.
        QTest::newRow("comma stops") << "12,5" << 12.0;
        QTest::newRow("second full stop stops") << "1.2.3" << 1.2;
        QTest::newRow("letter stops") << "12a3" << 12.0;
        QTest::newRow("exponent E") << "1E3" << 1000.0;
        QTest::newRow("exponent e negative") << "25e-1" << 2.5;
        // D and d act as exponent letters just like E: "2D2" is 2 × 10² = 200.
        QTest::newRow("exponent D") << "2D2" << 200.0;
        QTest::newRow("exponent d plus") << "2d+2" << 200.0;
        // An exponent letter with no digits after it is dropped, and the mantissa stands alone.
        QTest::newRow("exponent without digits") << "1E" << 1.0;
        QTest::newRow("exponent sign without digits") << "1E+" << 1.0;
        // "&H" reads hexadecimal (1F = 16 + 15 = 31) and "&O" reads octal (17 = 8 + 7 = 15). A
        // digit outside the base ends the number.
        QTest::newRow("hexadecimal") << "&H1F" << 31.0;
        QTest::newRow("hexadecimal lower case") << "&hff" << 255.0;
        QTest::newRow("hexadecimal stops") << "&H1G" << 1.0;
        QTest::newRow("hexadecimal without digits") << "&H" << 0.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("octal lower case, stops at 8") << "&o178" << 15.0;
        QTest::newRow("ampersand alone") << "&" << 0.0;
        QTest::newRow("blanks in hexadecimal") << " & H 1 0" << 16.0;
        // Values too small for a double read as exactly 0.
        QTest::newRow("tiny exponent") << "1E-400" << 0.0;
        QTest::newRow("many zeros then digit") << "0." + QString(400, QLatin1Char('0')) + "1" << 0.0;
    }
    void cellValueReads()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(cellValue(text), value);
    }

    // Nothing the pupil types may crash, hang or overflow: a huge number
    // reads as a value that no cell expects.
    void cellValueHuge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("huge exponent") << "1E400";
        QTest::newRow("endless exponent") << "1E" + QString(100000, QLatin1Char('9'));
        QTest::newRow("forty digits") << QString(40, QLatin1Char('9'));
        QTest::newRow("100 000 digits") << QString(100000, QLatin1Char('7'));
        QTest::newRow("long hexadecimal") << "&H" + QString(1000, QLatin1Char('F'));
        QTest::newRow("small times huge exponent") << "0.001E400";
    }
    void cellValueHuge()
    {
        QFETCH(QString, text);
        const double v = cellValue(text);
        QVERIFY(!std::isnan(v));
        // Only a large value that is not NaN is required, so either infinity or a capped large
        // value passes.
        QVERIFY(v > 9);
    }

    void cellValueLongJunkEndsQuickly()
    {
        QCOMPARE(cellValue(QString(100000, QLatin1Char(' ')) + "5"), 5.0);
        QCOMPARE(cellValue(QString(100000, QLatin1Char('x'))), 0.0);
    }
};

QTEST_MAIN(TestNumberText)
#include "tst_numbertext.moc"
