#include "ui/programeditor/OvEchoLevelSource.h"

#include "programs/OvAudioMixerManager.h"

QList<float> OvEchoLevelSource::firstCardLevels() const
{
    int left = 0;
    int right = 0;
    if (!OvAudioMixerManager::shared()->outputLevels(left, right))
        return {};
    return {float(left), float(right)};
}

QList<float> OvEchoLevelSource::echoLevelSource()
{
    QList<float> levels{0.0f, 0.0f};
    {
        const OvEchoLevelSource *card = shared();
        const QList<float> raw = card->firstCardLevels();
        for (int i = 0; i < 2 && i < raw.size(); ++i)
            levels[i] = raw.at(i) / 90.0f;
    }
    return levels;
}
