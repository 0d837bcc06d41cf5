#pragma once
// The command line of "quillaro", read before anything else starts (no
// display is needed to answer --help or --version), in French.

#include <QString>
#include <QStringList>

namespace quillaro {

struct CommandLine
{
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString folder;   // --dossier DOSSIER (empty when not given)
    QString text;     // what to print for Help, Version and Error
    int exitCode = 0; // for Help, Version and Error
};

// Reads the arguments after the program's name. Qt's own options
// (-platform NAME, -style NAME, -reverse…) are left for the application
// to take; anything else that starts with "-", or any other argument, is
// an error (exit code 2).
CommandLine parseCommandLine(const QStringList &arguments);

// The text of --help and of --version.
QString commandLineHelp();
QString versionText();

} // namespace quillaro
