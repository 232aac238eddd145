// Fuzz target: an item-level command a peer station sent (Monitor, audio
// play, layer, control item, key-frame effect, canvas), rebuilt through the
// command factory from its argument pack in stream form and run as a
// received command. The first byte picks the command and whether the peer
// proved the group's secret. Any bytes give a command that runs or is
// refused, never a crash: a Monitor command from an unproven peer never
// runs, audio lists of two lengths never reach the play list, and the
// program the layer and label commands act on stays whole.
#include "OvFuzzCommand.h"
#include "OvFuzzQt.h"

#include "commands/AudioPlayCommand.h"
#include "commands/AudioPlayAddAudioItem.h"
#include "commands/AudioPlayRemoveAudioItem.h"
#include "commands/AudioPlayAudioItemSelect.h"
#include "commands/AudioPlayAudioItemPlayPause.h"
#include "commands/AudioPlayAudioItemStop.h"
#include "commands/AudioPlayAudioItemSeek.h"
#include "commands/AudioPlayAudioItemBaseSet.h"
#include "commands/AudioPlayAudioGlobalVolumeSet.h"
#include "commands/AudioPlayAudioGlobalMuteSet.h"
#include "commands/AudioPlayAudioResetPlayedState.h"
#include "commands/MonitorAddMonitor.h"
#include "commands/MonitorAddScreen.h"
#include "commands/MonitorRemove.h"
#include "commands/MonitorModify.h"
#include "commands/MonitorSynDeforMerge.h"
#include "commands/MonitorSetBrightness.h"
#include "commands/MonitorSetContrast.h"
#include "commands/MonitorSetAllEnabled.h"
#include "commands/MonitorUpdateScreenLayer.h"
#include "commands/LayerAdd.h"
#include "commands/LayerRemove.h"
#include "commands/LayerChange.h"
#include "commands/LayerMove.h"
#include "commands/ControlAdd.h"
#include "commands/ControlRemove.h"
#include "commands/ControlChangeLayer.h"
#include "commands/ControlChangeControl.h"
#include "commands/EffectEffectOnOff.h"
#include "commands/EffectEffectUpdate.h"
#include "commands/CanvasClearStage.h"
#include "commands/CanvasCopyOutputToPreedit.h"
#include "commands/CanvasPreeditOutputBegin.h"
#include "commands/CanvasSetPreviewMode.h"
#include "commands/CanvasIds.h"
#include "commands/ControlIds.h"
#include "commands/EffectIds.h"
#include "commands/LayerAdd.h"
#include "commands/LayerIds.h"
#include "commands/MonitorIds.h"
#include "commands/OvAudioPlayManager.h"

#include "programs/OvControlItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"

#include "command/OvCommandFactory.h"
#include "datapack/OvDataPack.h"
#include "ovconfig/OvConfiger.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr int commandIds[] = {701, 702, 703, 704, 705, 706, 707, 708, 709, 801, 802, 803, 804, 805, 806, 807,
                              808, 809, 810, 451, 452, 453, 455, 328, 329, 330, 331, 551, 552, 602, 606,
                              603, 605};
constexpr uint8_t provenPeer = 0x80;

// A play list of three entries that checks every index it is handed.
struct CheckedAudioList : OvAudioPlayManager
{
    CheckedAudioList()
    {
        for (int i = 0; i < 3; ++i) {
            AudioPlayItem__ item;
            item.guid = QStringLiteral("{a%1}").arg(i);
            list.append(item);
        }
        install(this);
    }
    QList<AudioPlayItem__> playList() const override { return list; }
    int currentIndex() const override { return current; }
    void removeAudioItems(const QList<int> &indexes) override
    {
        for (int index : indexes)
            OvFuzz::require(index >= 0 && index < list.size());
    }
    void playAudio(int index) override
    {
        OvFuzz::require(index >= 0 && index < list.size());
        current = index;
    }
    void setAudioPlayItem(int index, const AudioPlayItem__ &item) override
    {
        OvFuzz::require(index >= 0 && index < list.size());
        list[index] = item;
        list[index].guid = QStringLiteral("{a%1}").arg(index);
    }
    QList<AudioPlayItem__> list;
    int current = -1;
};

CheckedAudioList *audio = nullptr;
OvProgramItem *program = nullptr;

// Each class made once, so that the linker keeps its registration.
void keepEveryClass()
{
    const OvCMD::CommandPtr classes[] = {
        std::make_shared<CmdImpl::AudioPlay::AddAudioItem>(OvDataPack()),
        std::make_shared<CmdImpl::AudioPlay::RemoveAudioItem>(OvDataPack()),
        std::make_shared<CmdImpl::AudioPlay::AudioItemSelect>(OvDataPack()),
        std::make_shared<CmdImpl::AudioPlay::AudioItemPlayPause>(OvDataPack()),
        std::make_shared<CmdImpl::AudioPlay::AudioItemStop>(OvDataPack()),
        std::make_shared<CmdImpl::AudioPlay::AudioItemSeek>(OvDataPack()),
        std::make_shared<CmdImpl::AudioPlay::AudioItemBaseSet>(OvDataPack()),
        std::make_shared<CmdImpl::AudioPlay::AudioGlobalVolumeSet>(OvDataPack()),
        std::make_shared<CmdImpl::AudioPlay::AudioGlobalMuteSet>(OvDataPack()),
        std::make_shared<CmdImpl::AudioPlay::AudioResetPlayedState>(OvDataPack()),
        std::make_shared<CmdImpl::Monitor::AddMonitor>(OvDataPack()),
        std::make_shared<CmdImpl::Monitor::AddScreen>(OvDataPack()),
        std::make_shared<CmdImpl::Monitor::Remove>(OvDataPack()),
        std::make_shared<CmdImpl::Monitor::Modify>(OvDataPack()),
        std::make_shared<CmdImpl::Monitor::SynDeforMerge>(OvDataPack()),
        std::make_shared<CmdImpl::Monitor::SetBrightness>(OvDataPack()),
        std::make_shared<CmdImpl::Monitor::SetContrast>(OvDataPack()),
        std::make_shared<CmdImpl::Monitor::SetAllEnabled>(OvDataPack()),
        std::make_shared<CmdImpl::Monitor::UpdateScreenLayer>(OvDataPack()),
        std::make_shared<CmdImpl::Layer::Add>(OvDataPack()),
        std::make_shared<CmdImpl::Layer::Remove>(OvDataPack()),
        std::make_shared<CmdImpl::Layer::Change>(OvDataPack()),
        std::make_shared<CmdImpl::Layer::Move>(OvDataPack()),
        std::make_shared<CmdImpl::Control::Add>(OvDataPack()),
        std::make_shared<CmdImpl::Control::Remove>(OvDataPack()),
        std::make_shared<CmdImpl::Control::ChangeLayer>(OvDataPack()),
        std::make_shared<CmdImpl::Control::ChangeControl>(OvDataPack()),
        std::make_shared<CmdImpl::Effect::EffectOnOff>(OvDataPack()),
        std::make_shared<CmdImpl::Effect::EffectUpdate>(OvDataPack()),
        std::make_shared<CmdImpl::Canvas::ClearStage>(OvDataPack()),
        std::make_shared<CmdImpl::Canvas::SetPreviewMode>(OvDataPack()),
        std::make_shared<CmdImpl::Canvas::PreeditOutputBegin>(OvDataPack()),
        std::make_shared<CmdImpl::Canvas::CopyOutputToPreedit>(OvDataPack())};
    for (const OvCMD::CommandPtr &command : classes)
        OvFuzz::require(command != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir settingsRoot;
    OvConfiger::setDefaultRegRoot(settingsRoot.path());
    OvFuzz::startQt<QCoreApplication>();
    keepEveryClass();
    audio = new CheckedAudioList;
    // A live program with one layer, under fixed GUIDs the seeds name.
    program = new OvProgramItem(QStringLiteral("{f0220000-0000-0000-0000-000000000001}"), QStringLiteral("P"));
    program->addLayer(QStringLiteral("{f0220000-0000-0000-0000-000000000002}"), QStringLiteral("L"), -1);
    for (int id : commandIds)
        OvFuzz::require(OvCMD::commandBuilderMap().count(id) == 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int typeId = 0;
    OvDataPack args;
    if (!OvFuzz::readCommandInput(data, size, commandIds, 0x7f, &typeId, &args))
        return 0;
    const OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    OvFuzz::require(command && command->type() == typeId);
    const bool proven = (data[0] & provenPeer) != 0;
    command->setOrigin(OvCMD::CommandOrigin{QStringLiteral("127.0.0.9"), 2, proven});
    const bool ran = OvFuzz::runReceived(command);
    if (typeId >= 701 && typeId <= 709 && !proven)
        OvFuzz::require(!ran);
    // The fixed layer stays; layers the input added go again.
    if (program->getLayers().size() > 8) {
        for (const auto &layer : program->getLayers())
            if (layer->guid() != QLatin1String("{f0220000-0000-0000-0000-000000000002}"))
                program->deleteLayer(layer.get());
    }
    // Labels the input added go again too.
    for (const auto &layer : program->getLayers())
        if (layer->controlItems().size() > 8)
            layer->releaseLabels();
    OvFuzz::require(audio->list.size() == 3);
    QCoreApplication::processEvents();
    return 0;
}
