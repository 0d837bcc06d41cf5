// Checking a password against the slowest digest the program accepts,
// against one of the digests it writes.

#include "BenchTable.h"

#include "core/TeacherPassword.h"

namespace {

using namespace bench;
using namespace quillaro;

void benchPassword()
{
    const QByteArray salt("0123456789abcdef");
    QList<double> slowest, written;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        TeacherPassword::pbkdf2Sha256("Craie-2026", salt, TeacherPassword::maxIterations, 32);
        slowest << msSince(timer);
        timer.restart();
        TeacherPassword::pbkdf2Sha256("Craie-2026", salt, TeacherPassword::iterations, 32);
        written << msSince(timer);
    }
    addRow({QStringLiteral("Mot de passe, empreinte la plus lente admise"), median(slowest), median(written),
            QStringLiteral("ms")});
}

const Section section{"motdepasse", 50, benchPassword};

} // namespace
