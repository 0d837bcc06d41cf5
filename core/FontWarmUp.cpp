#include "core/FontWarmUp.h"

#if QUILLARO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace quillaro {

FontWarmUp::FontWarmUp()
{
#if QUILLARO_HAVE_FONTCONFIG
    // FcInit() reads the configuration and the fonts' cache into the
    // current configuration, the one the toolkit then uses as it is.
    m_thread = std::thread([] { FcInit(); });
#endif
}

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace quillaro
