#pragma once
// The font configuration, read on a thread of its own while the program
// starts: reading it (the configuration files, the cache of every font
// installed) is the longest part of a first font's load, and the program
// needs none before its first window is built, long after its connection
// to the display. Fontconfig may be used from any thread.

#include <thread>

namespace quillaro {

class FontWarmUp
{
public:
    // Starts reading, unless the platform has no fontconfig.
    FontWarmUp();
    // Waits for the reading to end, if it has not.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Waits for the reading to end: called before the first window is
    // built, so that the toolkit never reads the configuration twice.
    void wait();

private:
    std::thread m_thread;
};

} // namespace quillaro
