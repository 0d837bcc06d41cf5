// The sound module: the three clips and the audio back end, loaded by
// core/Platform on first need (see core/SoundModule.h).

#include "core/SoundModule.h"

#include <QSoundEffect>
#include <QUrl>
#include <array>
#include <memory>

namespace {

class EffectPlayer final : public quillaro::SoundPlayer
{
public:
    EffectPlayer()
    {
        // The order of the Clip values: success, celebration, end.
        static const char *const files[] = {"qrc:/sounds/succes.wav", "qrc:/sounds/bravo.wav",
                                            "qrc:/sounds/fin.wav"};
        for (size_t i = 0; i < m_effects.size(); ++i) {
            m_effects[i] = std::make_unique<QSoundEffect>();
            m_effects[i]->setSource(QUrl(QString::fromLatin1(files[i])));
        }
    }

    void play(int clip) override
    {
        if (clip < 0 || size_t(clip) >= m_effects.size())
            return;
        QSoundEffect &effect = *m_effects[size_t(clip)];
        if (effect.status() == QSoundEffect::Error)
            return;  // no audio device: nothing else changes
        effect.play();
    }

private:
    std::array<std::unique_ptr<QSoundEffect>, 3> m_effects;
};

} // namespace

extern "C" Q_DECL_EXPORT quillaro::SoundPlayer *quillaroCreateSoundPlayer()
{
    return new EffectPlayer;
}
