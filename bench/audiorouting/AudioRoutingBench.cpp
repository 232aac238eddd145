// 500 program files on two sound-card slots of one real player-core mixer
// (SDL's dummy driver unless SDL_AUDIODRIVER says otherwise): 250 core
// objects, each shared by two files (clones), stereo media routed to a 2- and
// an 8-channel slot. One round binds every file through the mixer manager
// and unbinds them again; the anchor makes the same 500 bindings
// (InputBindOutputStream with the same matrices) and the 250 cancels
// (InputCancelBind) on the same mixer directly. Both wait for the mixer
// thread at their end. Prints the median time of each over the rounds and
// their ratio (goal: at most 1.5).
#include "features/audio/OvCoreAudioMixerManager.h"
#include "programs/OvProgramFileItem.h"

#include "support/OvStandInFileRender.h"

#include "ovconfig/OvConfiger.h"
#include "playback/CAudioMixer.h"

#include <QApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int files = 500;
constexpr int mediaChannels = 2;
const int slotChannels[] = {2, 8};

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void settle(IOrvaneAudioMixer *mixer)
{
    int32_t count = 0;
    mixer->GetOutputStreamCount(&count);
}

QBitArray identity(int columns)
{
    QBitArray bits(mediaChannels * columns);
    for (int i = 0; i < mediaChannels; ++i)
        bits.setBit(i * columns + i);
    return bits;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    setenv("HOME", qPrintable(home.path()), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home.path()), 1);
    setenv("XDG_DATA_HOME", qPrintable(home.path()), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::printf("no SDL audio: %s\n", SDL_GetError());
        return 1;
    }
    auto *mixer = new CAudioMixer();
    if (!mixer->Open()) {
        std::printf("the mixer did not open\n");
        return 1;
    }
    QList<AudioInfoList::Slot> cards;
    for (int channels : slotChannels)
        cards << AudioInfoList::Slot::of(-1, QStringLiteral("默认"), channels);
    OvConfiger::instance()->setConfigValue(
        QStringLiteral("SoundCardData"),
        QJsonDocument(OvAudioMixerManager::soundCardsToJson(cards)).toJson(QJsonDocument::Compact));

    auto manager = std::make_unique<OvCoreAudioMixerManager>([mixer] { return mixer; });
    OvAudioMixerManager::install(manager.get());
    manager->initAudioMixer();
    if (manager->openDevices().isEmpty() || manager->deviceIndex(0) == OvAudioMixerManager::noDevice) {
        std::printf("no output stream opened on the default device\n");
        return 1;
    }

    std::vector<OvStandInFileRender *> cores;
    std::vector<std::unique_ptr<OvProgramFileItem>> items;
    std::vector<OvCoreAudioMixerManager::Matrix> matrices;
    for (int i = 0; i < files; ++i) {
        if (i % 2 == 0)
            cores.push_back(new OvStandInFileRender());
        const int card = i % 2;
        st_ProgramFileInfoStru record;
        record.soundCard = card;
        record.soundChannelArray = identity(slotChannels[card]);
        items.push_back(std::make_unique<OvProgramFileItem>(record, cores.back()));
        matrices.push_back(OvCoreAudioMixerManager::routingMatrix(record.soundChannelArray, slotChannels[card]));
    }
    const int device = manager->deviceIndex(0);

    std::vector<double> managed;
    std::vector<double> direct;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < files; ++i)
            manager->bindItem(items[size_t(i)].get(), i % 2);
        for (int i = 0; i < files; ++i)
            manager->unbindItem(items[size_t(i)].get());
        settle(mixer);
        const auto middle = Clock::now();
        for (int i = 0; i < files; ++i)
            mixer->InputBindOutputStream(cores[size_t(i / 2)], device,
                                         reinterpret_cast<const float(*)[32]>(matrices[size_t(i)].data()));
        for (OvStandInFileRender *core : cores)
            mixer->InputCancelBind(core);
        settle(mixer);
        const auto end = Clock::now();
        managed.push_back(std::chrono::duration<double, std::milli>(middle - start).count());
        direct.push_back(std::chrono::duration<double, std::milli>(end - middle).count());
    }
    const double through = median(managed);
    const double anchor = median(direct);
    std::printf("%d files, %zu core objects, %d rounds (median)\n", files, cores.size(), rounds);
    std::printf("through the manager: %.3f ms   directly on the mixer: %.3f ms   ratio %.2f (goal <= 1.5)\n",
                through, anchor, through / anchor);

    items.clear();
    manager->closeAudioMixer();
    OvAudioMixerManager::install(nullptr);
    manager.reset();
    for (OvStandInFileRender *core : cores)
        core->Release();
    mixer->Close();
    mixer->Release();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
}
