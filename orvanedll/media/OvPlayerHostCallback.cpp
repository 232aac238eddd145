#include "media/OvPlayerHostCallback.h"

#include "media/OvCoreEventRecord.h"
#include "media/OvCoreMediaCreator.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaMessages.h"
#include "media/OvMemoryImageProducer.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "interfaces/IVideoPlayerEx.h"
#include "interfaces/MemoryImageRequest.h"
#include "msgbus/OvMsgEngine.h"

#include <QString>

#include <atomic>

namespace {
// The core's levels: 2 for its debug lines, 8 for its errors.
constexpr int32_t ErrorLevel = 8;
std::atomic<OvPlayerHostCallback::ImageMakerAnswer> imageMakerAnswer{nullptr};
} // namespace

OvPlayerHostCallback *OvPlayerHostCallback::instance()
{
    static OvPlayerHostCallback callback;
    return &callback;
}

static bool setPlayerCallback(IVideoPlayerCOM *player, IVideoPlayerCallback *callback)
{
    IVideoPlayerEx *extended = nullptr;
    if (!player || FAILED(player->QueryInterface(IID_IVideoPlayerEx, reinterpret_cast<void **>(&extended)))
        || !extended) {
        qCWarning(lcMedia, "the player object takes no host callback");
        return false;
    }
    const bool set = SUCCEEDED(extended->SetCallback(callback));
    extended->Release();
    return set;
}

bool OvPlayerHostCallback::attach(IVideoPlayerCOM *player)
{
    return setPlayerCallback(player, instance());
}

bool OvPlayerHostCallback::detach(IVideoPlayerCOM *player)
{
    return setPlayerCallback(player, nullptr);
}

void OvPlayerHostCallback::OnRenderObjectNotify(IOrvaneRenderItem *, int32_t, int64_t, void *) {}

void OvPlayerHostCallback::OnPlayStatusEvent(const PLAY_STATUS_EVENT *event)
{
    if (!event || event->kind != STATUS_KIND_FILE || event->value == 0)
        return;
    // A file's play state goes to the creator of its core object, on the
    // creator's own thread.
    auto *file = reinterpret_cast<IOrvaneFile *>(static_cast<intptr_t>(event->value));
    IOrvaneRenderObject *core = file;
    const int code = event->code;
    OvMediaManager::instance()->callCreatorOfCore(core, [core, code](OvCoreMediaCreator *creator) {
        OvMsgEngine::instance()->sendMessageTo(OvMediaMessage::CoreState, OvCoreStatePayload(core, code), creator,
                                               true);
    });
}

void OvPlayerHostCallback::setImageMakerAnswer(ImageMakerAnswer answer)
{
    imageMakerAnswer.store(answer);
}

void OvPlayerHostCallback::OnFileImageRequest(IOrvaneFile *file, void *timeRecord, void *sample)
{
    auto *request = static_cast<MemoryImageRequest *>(timeRecord);
    if (!file || !request)
        return;
    // Core objects are registered by the interface they were made as.
    IOrvaneRenderObject *core = file;
    // Under the registry's call gate: the item cannot go while it answers.
    const bool owned = OvMediaManager::instance()->callCreatorOfCore(core, [core, request](OvCoreMediaCreator *creator) {
        if (auto *producer = dynamic_cast<OvMemoryImageProducer *>(creator))
            producer->pushImage(core, request);
    });
    if (owned)
        return;
    if (const ImageMakerAnswer answer = imageMakerAnswer.load())
        answer(file, timeRecord, sample);
}

void OvPlayerHostCallback::OnLog(int32_t level, const wchar_t *text)
{
    const QString line = text ? QString::fromWCharArray(text) : QString();
    if (level >= ErrorLevel)
        qCWarning(lcMedia, "player core: %s", qPrintable(line));
    else
        qCDebug(lcMedia, "player core: %s", qPrintable(line));
}
