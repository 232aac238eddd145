#include "programs/OvProgramDebugItem.h"
#include "programs/OvProgramFileSeed.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"

#include "invoker/InvokerHelper.h"
#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/OvUserOperations.h"

#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneRenderDebug.h"

#include <QEvent>

namespace {

OvProgramFileItemBase *createDebugFile(const QString &guid, OvMediaItemBase *media)
{
    const OvProgramFileSeed::Take seed = OvProgramFileSeed::take(guid, media, &OvProgramSingleFile::newRecord);
    return new OvProgramDebugItem(seed.record, media);
}

const OvMediaTypeRegistration debugFileMaker(MT_Debug, OvMediaTypeRegistry::ProgramFileMaker(createDebugFile));

} // namespace

OvProgramDebugItem::OvProgramDebugItem(const st_ProgramFileInfoStru &record, OvMediaItemBase *media)
    : OvProgramSingleFile(record, media)
{
}

OvProgramDebugItem::~OvProgramDebugItem() = default;

void OvProgramDebugItem::watchFileByGuid(const QString &guid)
{
    OvProgramItem *owner = program();
    OvProgramFileItem *file =
        owner ? owner->getOneFile([&guid](OvProgramFileItem *f) { return f->guid() == guid; }) : nullptr;
    if (file)
        watchFile(file);
}

void OvProgramDebugItem::watchFile(OvProgramFileItem *file)
{
    if (m_watched)
        OvMsgEngine::instance()->unsubscribe(this, OvProgramLayerItem::MsgFileRemoved);
    m_watched = nullptr;
    m_watchedGuid.clear();
    if (!file)
        return;
    m_watched = file;
    m_watchedGuid = file->guid();
    record().debugID = m_watchedGuid;
    if (auto *overlay = dynamic_cast<IOrvaneRenderDebug *>(core()))
        overlay->SetObject(file->coreObj());
    OvMsgEngine::instance()->subscribe(this, OvProgramLayerItem::MsgFileRemoved);
}

void OvProgramDebugItem::customEvent(QEvent *event)
{
    if (int(event->type()) != OvProgramLayerItem::MsgFileRemoved)
        return OvProgramSingleFile::customEvent(event);
    const auto *message = dynamic_cast<OvDataEvent *>(event);
    auto *removed = message ? static_cast<OvProgramFileItem *>(message->data()) : nullptr;
    // The removed file lives while the message is delivered.
    if (!removed || removed != m_watched || removed->guid() != m_watchedGuid)
        return;
    const QString own = guid();
    InvokerHelper::postAction(InvokerHelper::instance(),
                              [own] { OvUserOperations::shared()->removeProgramFile(own); });
}
