/*
 * Parses the program's arguments without needing a display. A first pass looks for help or version
 * anywhere and answers at once. A second pass reads the folder option, steps over the options Qt's
 * application object takes, and turns anything else into an error result with exit code 2. All
 * messages are in French, and the help text says where the folder comes from when the option is
 * absent.
 */
#include "app/CommandLine.h"

namespace quillaro {

namespace {

// The options Qt's application object takes itself, with one or two
// dashes; those of the first list take a value (the next argument, or
// after "=").
const char *const kQtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                           "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                           "display", "geometry", "style", "stylesheet", "name", "title",
                                           "visual", "ncols", "cmap"};
// Qt options that take no value; they are accepted and skipped.
const char *const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "qmljsdebugger"};

// "-style", "--style" or "--style=fusion": the bare name ("style").
QString optionName(const QString &argument)
{
    // Example: "--style=fusion" drops two dashes to give "style=fusion", and the section before
    // the first "=" is "style". "-reverse" gives "reverse".
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    return name.section(QLatin1Char('='), 0, 0);
}

// N is deduced from the array, so the loop covers every entry. The comparison is exact and
// case-sensitive.
template<size_t N>
bool isOneOf(const QString &name, const char *const (&names)[N])
{
    for (const char *n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

CommandLine error(const QString &text)
{
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.text = QStringLiteral("quillaro : ") + text
                + QStringLiteral("\nTapez « quillaro --help » pour voir les options.\n");
    // 2 is the exit code of every command-line error.
    line.exitCode = 2;
    return line;
}

} // namespace

QString versionText()
{
    // QUILLARO_VERSION must expand to a string literal, because it is joined to the others at
    // compile time.
    return QStringLiteral("Quillaro " QUILLARO_VERSION "\n");
}

QString commandLineHelp()
{
    return QStringLiteral(
        "Utilisation : quillaro [--dossier DOSSIER]\n"
        "Quillaro : apprendre à multiplier pas à pas.\n"
        "\n"
        "Options :\n"
        "  -h, --help           affiche cette aide et s'arrête\n"
        "  --version            affiche la version de Quillaro et s'arrête\n"
        "  --dossier DOSSIER    range les fichiers des classes, des élèves et des\n"
        "                       résultats dans DOSSIER\n"
        "\n"
        "Le dossier des classes est celui de l'option --dossier ; sans elle, celui du\n"
        "réglage « dossier » de la rubrique [donnees] de ~/.config/Quillaro/Quillaro.conf\n"
        "(ou de /etc/xdg/Quillaro/Quillaro.conf) ; sans réglage, le dossier courant.\n"
        "Les options générales de Qt (-platform, -style…) sont aussi acceptées.\n"
        "Pour en savoir plus : man quillaro\n");
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    // Help and version win over everything else, even over arguments the second pass would reject:
    // "--bogus -h" prints the help.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            line.action = CommandLine::Action::Help;
            line.text = commandLineHelp();
            return line;
        }
        if (arg == QLatin1String("--version")) {
            line.action = CommandLine::Action::Version;
            line.text = versionText();
            return line;
        }
    }
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("--dossier")) {
            // A missing or empty folder after "--dossier" is an error. When the option is
            // repeated, the last folder is kept.
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return error(QStringLiteral("l'option « --dossier » demande le nom d'un dossier."));
            line.folder = arguments[++i];
        } else if (arg.startsWith(QLatin1String("--dossier="))) {
            // 10 is the length of "--dossier=", so "--dossier=/srv/classes" gives "/srv/classes".
            line.folder = arg.mid(10);
            if (line.folder.isEmpty())
                return error(QStringLiteral("l'option « --dossier » demande le nom d'un dossier."));
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            const QString name = optionName(arg);
            if (isOneOf(name, kQtOptionsWithValue)) {
                // Without "=", the value is the next argument and is skipped: "-style fusion"
                // consumes two arguments. If the option is the last argument, the loop simply
                // ends.
                if (!arg.contains(QLatin1Char('=')))
                    ++i;
            } else if (!isOneOf(name, kQtFlags)) {
                return error(QStringLiteral("option inconnue « %1 ».").arg(arg));
            }
        } else {
            // A lone "-" also lands here, because its size is 1.
            return error(QStringLiteral("argument inattendu « %1 » (Quillaro ne prend pas de fichier).").arg(arg));
        }
    }
    return line;
}

} // namespace quillaro
