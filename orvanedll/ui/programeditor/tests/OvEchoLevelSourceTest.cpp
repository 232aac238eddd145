// The level bars' source: the first sound card's two levels from the
// installed sound-card mixer, divided by 90; silence without a card.
#include "../../../features/tests/RecordingAudioMixer.h"

#include "features/audio/OvCoreAudioMixerManager.h"
#include "ui/programeditor/OvEchoLevelSource.h"

#include "support/OvScopedSetting.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace EchoLevelSourceCases {

QByteArray oneSlotOn(int device, const QString &name)
{
    return QJsonDocument(OvAudioMixerManager::soundCardsToJson({AudioInfoList::Slot::of(device, name, -1)}))
        .toJson(QJsonDocument::Compact);
}

TEST(EchoLevelSource, BarsFollowTheFirstCardOfTheMixer)
{
    AudioMixerTest::RecordingAudioMixer mixer;
    mixer.devices = {{QStringLiteral("A"), 2}};
    mixer.levels.insert(0, {{45, 90}});
    OvScopedSetting stored(QStringLiteral("SoundCardData"), oneSlotOn(0, QStringLiteral("A")));
    OvCoreAudioMixerManager manager([&mixer] { return &mixer; });
    OvAudioMixerManager::install(&manager);
    const QList<float> levels = OvEchoLevelSource::echoLevelSource();
    ASSERT_EQ(levels.size(), 2);
    EXPECT_FLOAT_EQ(levels[0], 0.5f);
    EXPECT_FLOAT_EQ(levels[1], 1.0f);

    manager.closeAudioMixer();
    mixer.devices.clear();
    EXPECT_EQ(OvEchoLevelSource::echoLevelSource(), (QList<float>{0.0f, 0.0f})) << "no card, no level";
    OvAudioMixerManager::install(nullptr);
    EXPECT_EQ(OvEchoLevelSource::echoLevelSource(), (QList<float>{0.0f, 0.0f})) << "the built-in mixer has no levels";
}

} // namespace EchoLevelSourceCases
