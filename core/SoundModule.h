#pragma once
// The interface between the program and its sound module (sound/), a small
// shared module that holds the audio back end (Qt Multimedia) and the three
// clips. The program does not link it: core/Platform loads it with QLibrary
// when the sound switch is first turned on, so that a start without sound
// (every start) loads no audio library and decodes no clip.

namespace quillaro {

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Starts the clip (a Clip value) and returns at once.
    virtual void play(int clip) = 0;
};

// The one function the module exports, by this name: makes the player and
// starts loading its clips. Called on the interface thread, after the
// application object exists.
using CreateSoundPlayer = SoundPlayer *(*)();
inline constexpr const char kCreateSoundPlayer[] = "quillaroCreateSoundPlayer";

} // namespace quillaro
