#include "programs/OvFileRectFollower.h"

#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderRectBase.h"

#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"

void OvFileRectFollower::follow(OvProgramFileItem *file, OvRenderRectBase *rect)
{
    if (!file || !rect)
        return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_files.insert(rect, file);
    }
    OvMsgEngine::instance()->subscribe(this, OvRenderRectBase::MsgGeometryChanged, rect);
}

void OvFileRectFollower::forget(const OvProgramFileItem *file, OvRenderRectBase *rect)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto entry = m_files.find(rect);
        if (entry == m_files.end() || entry.value() != file)
            return;
        m_files.erase(entry);
    }
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->unsubscribeSender(this, OvRenderRectBase::MsgGeometryChanged, rect);
}

void OvFileRectFollower::customEvent(QEvent *event)
{
    if (int(event->type()) != OvRenderRectBase::MsgGeometryChanged) {
        QObject::customEvent(event);
        return;
    }
    // Posted with the rectangle as payload: one forgotten meanwhile has no
    // file any more, and the file asks whether it is still its own.
    const auto *message = dynamic_cast<OvDataEvent *>(event);
    if (!message)
        return;
    if (OvProgramFileItem *file = fileOf(message->data()))
        file->followRect(message->data());
}

OvProgramFileItem *OvFileRectFollower::fileOf(const void *rect) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_files.value(rect);
}
