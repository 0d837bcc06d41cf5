// Through the real accessibility bus (AT-SPI), as a screen reader meets
// the program: the level page is a frame, "Sons" and "Plein écran" are
// check boxes, and a wrong answer is announced by a notification that
// shows with its text, which is what Orca reads aloud.

#include "TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class TestAtspi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screenReaderHearsTheResult()
    {
        const QString python = QStringLiteral("/usr/bin/python3");
        for (const QString &tool : {QStringLiteral("dbus-run-session"), QStringLiteral("xvfb-run")})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(tool + QStringLiteral(" is not installed")));
        if (QProcess::execute(python, {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
            QSKIP("python3-pyatspi is not installed");

        testing::WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nPaul\r\n");
        QProcess bus;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.file(QStringLiteral(".config")));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        bus.setProcessEnvironment(env);
        bus.start(QStringLiteral("dbus-run-session"),
                  {QStringLiteral("--"), QStringLiteral("xvfb-run"), QStringLiteral("-a"), python,
                   QStringLiteral(QUILLARO_ATSPI_LISTENER), QStringLiteral(QUILLARO_SPOKEN_PROBE), dir.path()});
        QVERIFY(bus.waitForFinished(180000));
        const QString out = QString::fromUtf8(bus.readAllStandardOutput());
        const QString err = QString::fromUtf8(bus.readAllStandardError());
        if (!out.contains(QStringLiteral("FENETRE")))
            QSKIP(qPrintable(QStringLiteral("no accessibility bus could be had here: ") + err.right(600)));
        const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The start page and the level page are frames; nothing is a bare filler.
        QVERIFY2(out.count(QStringLiteral("FENETRE frame |")) >= 2, qPrintable(out));
        QVERIFY2(!out.contains(QStringLiteral("FENETRE filler")), qPrintable(out));
        for (const QString &item : {QStringLiteral("Sons"), QStringLiteral("Plein écran")})
            QVERIFY2(out.contains(QStringLiteral("ARTICLE %1 | check box | cochable | non coché").arg(item)),
                     qPrintable(out));
        QVERIFY2(lines.contains(QStringLiteral("ENTENDU Faux. Tu peux demander de l'aide.")), qPrintable(out + err));
    }
};

QTEST_GUILESS_MAIN(TestAtspi)
#include "tst_atspi.moc"
