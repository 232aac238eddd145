#include "commands/MediaMoveMediaNodes.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {

const OvCMD::CommandRegistration<MoveMediaNodes> moveMediaNodesRegistration(MoveMediaNodes::typeId);

// The nodes one command may move.
constexpr int mostNodes = 100000;

void touchOnce(OvMediaNode *group, QList<OvMediaNode *> &touched)
{
    if (!group || touched.contains(group))
        return;
    touched.append(group);
    group->touch();
}

bool isSelfOrAncestor(const OvMediaNode *node, const OvMediaNode *of)
{
    for (const OvMediaNode *step = of; step; step = step->parent())
        if (step == node)
            return true;
    return false;
}

} // namespace

MoveMediaNodes::MoveMediaNodes(const QStringList &nodeGuids, const QString &targetGuid, int position)
    : m_nodeGuids(nodeGuids), m_targetGuid(targetGuid), m_position(position)
{
    QVariantList guids;
    for (const QString &guid : nodeGuids)
        guids.append(guid);
    argWriter().scalarList(guids).text(m_targetGuid).integer(m_position);
}

MoveMediaNodes::MoveMediaNodes(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_nodeGuids = reader.textScalarList(mostNodes);
    m_targetGuid = reader.text();
    m_position = reader.integer();
    takeReadResult(reader);
}

bool MoveMediaNodes::move(OvMediaNode *node, OvMediaNode *parent, OvMediaNode *anchor, int after,
                          QList<OvMediaNode *> &touched)
{
    OvMediaNode *from = node->parent();
    const bool moved = OvMediaLibraryManager::moveNode(
        node, parent, [anchor, after] { return anchor ? anchor->indexInParent() + after : -1; }, false);
    if (!moved) {
        m_refused.append(node->safeId());
        qCWarning(lcOrvane).noquote() << "MoveMediaNodes from" << originText() << ": node" << node->safeId()
                                      << "not moved: the library refused the move";
        return false;
    }
    touchOnce(from, touched);
    touchOnce(parent, touched);
    return true;
}

void MoveMediaNodes::moveOne(OvMediaNode *node, OvMediaNode *target, bool targetIsGroup, QList<OvMediaNode *> &touched)
{
    if (node == target && !targetIsGroup)
        return; // the item the others line up beside stays where it is
    if (isSelfOrAncestor(node, target)) {
        m_refused.append(node->safeId());
        qCWarning(lcOrvane).noquote() << "MoveMediaNodes from" << originText() << ": node" << node->safeId()
                                      << "not moved: it is the target or holds it";
        return;
    }
    const int after = m_position == After ? 1 : 0;
    if (targetIsGroup && m_position == Into)
        move(node, target, nullptr, 0, touched);
    else if (target->parent())
        move(node, target->parent(), target, after, touched);
}

void MoveMediaNodes::moveWithoutTarget(OvMediaNode *node, bool isGroup, QList<OvMediaNode *> &touched)
{
    if (!isGroup) {
        auto *item = static_cast<OvMediaItemBase *>(node);
        if (item->mediaType() & MT_PrePlan)
            return;
        OvMediaNode *library = OvMediaNode::ancestorAtDepth(node, 1);
        if (library && library != node)
            move(node, library, nullptr, 0, touched);
        return;
    }
    // A group deeper than the second level stays where it is.
    if (node->depth() == 2)
        move(node, node->parent(), nullptr, 0, touched);
}

void MoveMediaNodes::redo()
{
    m_refused.clear();
    sendMessageNow(moveBeginsMessage, static_cast<void *>(nullptr));
    OvMediaItemBase *targetItem = OvSafeObject::castGet<OvMediaItemBase>(m_targetGuid);
    OvMediaGroup *targetGroup = OvSafeObject::castGet<OvMediaGroup>(m_targetGuid);
    QList<OvMediaNode *> touched;
    for (const QString &guid : m_nodeGuids) {
        OvMediaGroup *group = OvSafeObject::castGet<OvMediaGroup>(guid);
        OvMediaNode *node = group ? static_cast<OvMediaNode *>(group) : OvSafeObject::castGet<OvMediaItemBase>(guid);
        if (!node)
            continue;
        if (targetGroup)
            moveOne(node, targetGroup, true, touched);
        else if (targetItem)
            moveOne(node, targetItem, false, touched);
        else
            moveWithoutTarget(node, group != nullptr, touched);
    }
    for (OvMediaNode *group : touched)
        group->releaseTouch();
    sendMessageNow(moveEndsMessage, static_cast<void *>(nullptr));
}

} // namespace CmdImpl::Media
