#include "commands/PreplanKVShortCutBind.h"

#include "library/OvLibraryMessages.h"
#include "library/OvPrePlanMediaItem.h"

#include "command/OvCommandFactory.h"
#include "msgbus/OvMsgEngine.h"

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<KVShortCutBind> kvShortCutBindRegistration(KVShortCutBind::typeId);
const OvCMD::CommandRegistration<KVShortCutBind2> kvShortCutBind2Registration(KVShortCutBind2::typeId);
}

KVShortCutBind::KVShortCutBind(OvPrePlanMediaItem *prePlan, int key) : m_prePlan(prePlan), m_key(key)
{
    const QString guid = OvContentArgWriter::guidOf(prePlan);
    argWriter().guid(guid).integer(m_key);
    addPointerPrecondition(guid, &KVShortCutBind::m_prePlan);
}

KVShortCutBind::KVShortCutBind(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString guid = reader.guid();
    m_key = reader.integer(-1);
    takeReadResult(reader);
    addPointerPrecondition(guid, &KVShortCutBind::m_prePlan);
}

void KVShortCutBind::redo()
{
    // The item announces the change itself; without one it is still told.
    if (m_prePlan)
        m_prePlan->setKvShortcut(m_key);
    else
        OvMsgEngine::instance()->sendSignal(OvLibraryMessage::KvKeysChanged, true);
}

} // namespace CmdImpl::Preplan
