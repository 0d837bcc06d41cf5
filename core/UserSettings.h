#pragma once
// The user's settings of the program (QSettings, organisation and
// application "Quillaro"): the teacher password's digest and the data
// folder. Values missing there are read from the system-wide file that
// QSettings reads (on Linux /etc/xdg/Quillaro/Quillaro.conf), so that a
// school can set them for every user of a computer.

#include <QSettings>

namespace quillaro::UserSettings {

QSettings open();
// Writes the settings to disk, in a file readable and writable by its owner
// only from the moment it exists (it holds the password digest). False when
// it could not be written. Every change of the settings is saved through it.
bool save(QSettings &settings);

} // namespace quillaro::UserSettings
