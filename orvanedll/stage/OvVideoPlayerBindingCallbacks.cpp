// The player core's callbacks, on its threads: each is routed to the bus
// (posted, so that it reaches its receiver on the receiver's thread) or to
// the object that serves it.
#include "stage/OvVideoPlayerBinding.h"

#include "stage/OvRenderCutController.h"

#include "media/OvCoreMediaCreator.h"
#include "media/OvMediaManager.h"
#include "media/OvPlayerHostCallback.h"
#include "programs/OvCoreSeekReports.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"

#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IOrvanePlaylist.h"
#include "interfaces/RenderTypes.h"
#include "msgbus/OvMsgEngine.h"

#include <QMetaObject>

namespace {

// States of a file that its media node acts on; the others are dropped.
bool isRoutedFileState(int state)
{
    switch (state) {
    case 2: case 3: case 5: case 6: case 8: case 9: case 10: case 11: case 13: case 15:
        return true;
    default:
        return false;
    }
}

// The push-stream state a stream event becomes, or 0 for none.
int pushStreamState(int code)
{
    switch (code) {
    case STATUS_STREAM_RETRYING: return 4;
    case STATUS_STREAM_RECOVERED: return 5;
    case STATUS_STREAM_ENDED: return 7;
    default: return 0;
    }
}

void post(int id, const std::any &value)
{
    OvMsgEngine::instance()->sendMessage(id, value, true);
}

} // namespace

void OvVideoPlayerBinding::OnRenderObjectNotify(IOrvaneRenderItem *item, int32_t reserved, int64_t engineClock,
                                                void *geometry)
{
    // The switch reads and writes the picture property, the two areas and
    // the sound level of the core's draw record.
    if (auto *record = static_cast<DrawProperties *>(geometry)) {
        SWITCH_EFFECT_STATE state;
        state.videoProperty = record->videoProperty;
        state.sourceRect = record->sourceRect;
        state.destRect = record->destRect;
        state.volume = record->volume;
        OvRenderCutController::instance()->notifyRenderObject(item, reserved, engineClock, &state);
        record->videoProperty = state.videoProperty;
        record->sourceRect = state.sourceRect;
        record->destRect = state.destRect;
        record->volume = state.volume;
    }
    OvPlayerHostCallback::instance()->OnRenderObjectNotify(item, reserved, engineClock, geometry);
}

void OvVideoPlayerBinding::OnPlayStatusEvent(const PLAY_STATUS_EVENT *event)
{
    if (!event)
        return;
    switch (event->kind) {
    case STATUS_KIND_PLAYLIST: {
        const auto *detail = reinterpret_cast<const PLAYLIST_EVENT_DETAIL *>(static_cast<intptr_t>(event->value));
        if (!detail || !detail->playList)
            return;
        // The receiver gets a copy of its own: the core's record lives only
        // during this call.
        auto copy = std::make_shared<PLAYLIST_EVENT_DETAIL>(*detail);
        IOrvaneRenderObject *core = static_cast<IOrvanePlaylist *>(detail->playList);
        OvMediaManager::instance()->callCreatorOfCore(core, [copy](OvCoreMediaCreator *creator) {
            OvMsgEngine::instance()->sendPointerTo(MsgPlayListEvent, copy, creator, true);
        });
        return;
    }
    case STATUS_KIND_FILE:
        if (isRoutedFileState(event->code))
            OvPlayerHostCallback::instance()->OnPlayStatusEvent(event);
        return;
    case STATUS_KIND_PROGRAM: {
        auto *core = reinterpret_cast<IOrvaneProgram *>(static_cast<intptr_t>(event->value));
        const int state = event->code;
        // Commands waiting for a seek learn of it here, without events.
        if (state == OvProgramItem::CoreSeeked)
            OvCoreSeekReports::noteSeekComplete(core);
        // The program list belongs to the main thread: it is looked up there.
        QMetaObject::invokeMethod(this, [this, core, state] { routeProgramState(core, state); }, Qt::QueuedConnection);
        return;
    }
    case STATUS_KIND_CLOCK:
        if (event->code == 16)
            post(MsgPerformance, QStringLiteral("%1,%2").arg(event->value).arg(event->extra));
        else if (event->code == 18)
            post(MsgPerformance, QStringLiteral("error,%1").arg(qint32(event->value & 0xffffffff)));
        else if (event->code == 19)
            post(MsgClockStatus, std::any());
        return;
    case STATUS_KIND_ENCODING:
        if (event->code == 21)
            post(MsgProductionProgress, float(qint32(event->value & 0xffffffff)));
        else if (event->code == 22)
            post(MsgProductionDone, std::any());
        return;
    case STATUS_KIND_STREAM_OUTPUT:
        // The core names the output by its own address.
        if (const int state = pushStreamState(event->code))
            post(MsgPushStreamState,
                 PushStreamReport{state, reinterpret_cast<const void *>(static_cast<intptr_t>(event->value))});
        return;
    default:
        return;
    }
}

void OvVideoPlayerBinding::routeProgramState(IOrvaneProgram *core, int state)
{
    if (!core)
        return;
    OvProgramManager *manager = OvProgramManager::existing();
    if (OvProgramItem *program = manager ? manager->programOfCore(core) : nullptr)
        OvMsgEngine::instance()->sendMessageTo(MsgProgramCoreState, state, program, true);
}

void OvVideoPlayerBinding::OnFileImageRequest(IOrvaneFile *file, void *timeRecord, void *sample)
{
    OvPlayerHostCallback::instance()->OnFileImageRequest(file, timeRecord, sample);
}

void OvVideoPlayerBinding::OnLog(int32_t level, const wchar_t *text)
{
    // wchar_t is the platform's (32 bits here): the text is read as such.
    const QString line = QString::number(level) + QStringLiteral("*####*")
                         + (text ? QString::fromWCharArray(text) : QString());
    post(MsgCoreLogLine, line);
}
