// The cell value reader on any text: no crash, no hang, no undefined
// behaviour, and never "not a number".

#include "core/NumberText.h"
#include "FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    // The same bytes as typed text in two readings: UTF-8 (any character a
    // text box may hold) and one byte per character.
    const QString texts[] = {QString::fromUtf8(bytes, qsizetype(size)),
                             QString::fromLatin1(bytes, qsizetype(size))};
    for (const QString &text : texts) {
        const double value = quillaro::cellValue(text);
        fuzzing::require(!std::isnan(value), "a cell value is a number");
        // Blanks and line ends around the text never change its value.
        fuzzing::require(quillaro::cellValue(QStringLiteral(" \t") + text + QStringLiteral("\r\n")) == value,
                         "blanks around a text change nothing");
    }
    return 0;
}
