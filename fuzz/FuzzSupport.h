#pragma once
// What the file fuzzers share: a private working directory and a way to
// put the fuzz input into one of its files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzing {

// Makes a fresh temporary folder the working directory, once per process;
// in memory when the system offers it, since every rewrite of the store
// waits for the disk.
inline void enterScratchDirectory()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/quillaro-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/quillaro-fuzz-XXXXXX"));
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        std::abort();
}

inline void writeFile(const QString &name, const uint8_t *data, size_t size)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
}

// Stops the run with a message when a property does not hold: libFuzzer
// keeps the input that broke it.
inline void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

} // namespace fuzzing
