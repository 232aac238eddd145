#include "ui/programeditor/OvEchoLevelSource.h"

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
