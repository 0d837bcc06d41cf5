// "quillaro" in a terminal: --help and --version answer in French and exit
// 0 with or without a display, a wrong option is refused in French with
// exit code 2, Qt's own options and --dossier are taken; the manual pages
// list every option, are not hyphenated and say which folder wins.

#include "app/CommandLine.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

using namespace quillaro;
using Action = CommandLine::Action;

namespace {

// Outcome of one run of the program. exitCode stays -1 when the process does not finish or does
// not exit normally, so an expected 0 or 2 can never match by default.
struct Run
{
    int exitCode = -1;
    QString out, err;
};

// The program itself, with no display at all.
Run runWithoutDisplay(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With both display variables removed and QT_QPA_PLATFORM overridden with an empty value, the
    // child has no display to reach. --help, --version and errors must still answer and exit.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUILLARO_PROGRAM), arguments);
    Run run;
    // Waits at most 60 s; on a timeout or crash the Run keeps exitCode -1 and empty outputs, which
    // makes the comparisons fail.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    // Both streams are decoded as UTF-8, so the French « » quotes compare as characters.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A manual page as man shows it in a narrow terminal.
QString manPage(const QString &name)
{
    QProcess man;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A 50-column width makes many words reach a line end, which is where any hyphenation would
    // show. LANG is set to C.UTF-8 so the output does not depend on the test machine's locale.
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("50"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("MAN_KEEP_FORMATTING"), QString());
    man.setProcessEnvironment(env);
    // -l formats the page file from packaging/man in the source tree rather than any installed
    // page; -E UTF-8 sets the output encoding.
    man.start(QStringLiteral("man"), {QStringLiteral("-E"), QStringLiteral("UTF-8"), QStringLiteral("-l"),
                                      QDir(QStringLiteral(QUILLARO_SOURCE_DIR)).filePath(QStringLiteral("packaging/man/") + name)});
    if (!man.waitForFinished(60000))
        return QString();
    // No bold or underline: what a reader sees.
    QString text = QString::fromUtf8(man.readAllStandardOutput());
    // Formatters mark bold as a character, a backspace and the character again, and underline as
    // '_', a backspace and the character. Removing every character that is followed by a backspace
    // leaves one visible character, e.g. "O\bOp" becomes "Op".
    static const QRegularExpression overstrike(QStringLiteral(".\\x08"));
    return text.remove(overstrike);
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Arguments start at the first option, with no program name. A value given with '=' keeps its
    // spaces, and Qt's own options, with or without a value, do not stop --dossier. -h wins over
    // an earlier --dossier and leaves the folder empty. A missing or empty folder and a bare file
    // name are errors.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("folder");
        QTest::newRow("nothing") << QStringList() << int(Action::Run) << QString();
        QTest::newRow("folder") << QStringList{"--dossier", "/mnt/ecole"} << int(Action::Run) << "/mnt/ecole";
        QTest::newRow("folder=") << QStringList{"--dossier=/mnt/ecole b"} << int(Action::Run) << "/mnt/ecole b";
        QTest::newRow("Qt options") << QStringList{"-style", "fusion", "--platform", "xcb", "-reverse", "--dossier", "d"}
                                    << int(Action::Run) << "d";
        QTest::newRow("Qt option=") << QStringList{"-platform=offscreen"} << int(Action::Run) << QString();
        QTest::newRow("help") << QStringList{"--help"} << int(Action::Help) << QString();
        QTest::newRow("h") << QStringList{"--dossier", "d", "-h"} << int(Action::Help) << QString();
        QTest::newRow("version") << QStringList{"--version"} << int(Action::Version) << QString();
        QTest::newRow("unknown") << QStringList{"--aide"} << int(Action::Error) << QString();
        QTest::newRow("unknown short") << QStringList{"-x"} << int(Action::Error) << QString();
        QTest::newRow("no folder") << QStringList{"--dossier"} << int(Action::Error) << QString();
        QTest::newRow("empty folder") << QStringList{"--dossier="} << int(Action::Error) << QString();
        QTest::newRow("a file") << QStringList{"eleves.txt"} << int(Action::Error) << QString();
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, folder);
        const CommandLine line = parseCommandLine(arguments);
        QCOMPARE(int(line.action), action);
        QCOMPARE(line.folder, folder);
        // The exit code is 2 only for Error and 0 for every other action.
        QCOMPARE(line.exitCode, action == int(Action::Error) ? 2 : 0);
    }

    // The real program, with no display: it answers and ends, in French.
    void withoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // The printed help must equal commandLineHelp() exactly, and nothing may go to stderr.
        QTest::newRow("--help") << QStringList{"--help"} << 0 << commandLineHelp() << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << commandLineHelp() << QString();
        // The version text is compared literally, so a new version number must also be written
        // here.
        QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringLiteral("Quillaro 1.0.0\n") << QString();
        // An unknown option prints nothing on stdout and two French lines on stderr, and exits
        // with 2.
        QTest::newRow("unknown") << QStringList{"--bavard"} << 2 << QString()
                                 << QStringLiteral("quillaro : option inconnue « --bavard ».\n"
                                                   "Tapez « quillaro --help » pour voir les options.\n");
    }
    void withoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = runWithoutDisplay(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
    }

    void helpIsFrench()
    {
        const QString help = commandLineHelp();
        // These English words would show that the help text was left untranslated; the option
        // lines must still be present.
        for (const char *word : {"Usage", "Displays", "Options:", "version information"})
            QVERIFY2(!help.contains(QLatin1String(word)), word);
        for (const char *option : {"-h, --help", "--version", "--dossier DOSSIER"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
    }

    // Every option in the manual page, no word cut at a line end, and the
    // order in which the folder is chosen.
    void manualPages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("quillaro") << "quillaro.1";
        QTest::newRow("quillaro-menu") << "quillaro-menu.1";
    }
    void manualPages()
    {
        QFETCH(QString, page);
        // Without man the test is skipped rather than failed.
        if (QStandardPaths::findExecutable(QStringLiteral("man")).isEmpty())
            QSKIP("man is not installed");
        const QString text = manPage(page);
        // An empty text means man failed or timed out.
        QVERIFY2(!text.isEmpty(), qPrintable(page));
        // Matches a word character, then '-' or U+2010, then a line end, which is a word cut
        // across lines. A real compound that wraps exactly at its hyphen would also fail. On
        // failure the message shows the match and the whole page.
        static const QRegularExpression cut(QStringLiteral("\\w[\\x{2010}-]\\n"));
        QVERIFY2(!cut.match(text).hasMatch(), qPrintable(cut.match(text).captured(0) + text));
        if (page == QLatin1String("quillaro.1")) {
            for (const char *option : {"-h, --help", "--version", "--dossier DOSSIER"})
                QVERIFY2(text.contains(QLatin1String(option)), option);
        }
        // simplified() turns every run of whitespace, including the 50-column line breaks, into
        // one space, so the precedence sentence is found however it wraps. Both pages must contain
        // it.
        const QString flat = text.simplified();
        QVERIFY2(flat.contains(QStringLiteral("l'option --dossier l'emporte sur le réglage donnees/dossier, "
                                              "qui l'emporte sur le dossier courant")),
                 qPrintable(flat));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
