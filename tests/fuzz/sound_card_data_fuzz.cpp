// Fuzz target: the stored sound-card list ("SoundCardData"), the JSON the
// audio page writes and the mixer reads at start-up from a settings file.
// Whatever the bytes, the reader gives at most its bound of records, and
// what it read writes and reads back as the same records.
#include "programs/OvAudioMixerManager.h"

#include "OvFuzzQt.h"

#include <QCoreApplication>
#include <QJsonDocument>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QList<AudioInfoList::Slot> cards =
        OvAudioMixerManager::soundCardsFromJson(QJsonDocument::fromJson(bytes).object());
    OvFuzz::require(cards.size() <= OvAudioMixerManager::maxSoundCards);
    const QList<AudioInfoList::Slot> again =
        OvAudioMixerManager::soundCardsFromJson(OvAudioMixerManager::soundCardsToJson(cards));
    OvFuzz::require(again.size() == cards.size());
    for (int i = 0; i < cards.size(); ++i)
        OvFuzz::require(again.at(i).deviceIndex == cards.at(i).deviceIndex
                        && again.at(i).deviceName == cards.at(i).deviceName
                        && again.at(i).channels == cards.at(i).channels);
    return 0;
}
