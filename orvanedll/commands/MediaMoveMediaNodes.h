#pragma once
// Moves media nodes (groups and items, in list order) before a target node
// (position 1), into a target group (2) or after the target (3). With no
// target, items go to the end of their library and second-level groups to
// the end of theirs; pre-plans stay. Each touched group reports its
// children changed once, and the whole move lies between messages 1618 and
// 1619. A node that is the target or one of its ancestors is not moved (the
// tree would gain a cycle): that node is skipped and logged.
// Keys: 0 the node GUIDs (a list of texts), 1 the target GUID, 2 position.
#include "commands/OvContentCommand.h"

#include <QList>
#include <QStringList>

class OvMediaNode;

namespace CmdImpl::Media {

class MoveMediaNodes : public OvContentCommand
{
public:
    static constexpr int typeId = 207;
    static constexpr int moveBeginsMessage = 1618;
    static constexpr int moveEndsMessage = 1619;
    enum Position { Before = 1, Into = 2, After = 3 };

    MoveMediaNodes(const QStringList &nodeGuids, const QString &targetGuid, int position);
    explicit MoveMediaNodes(const OvDataPack &pack);

    void redo() override;
    void undo() override {}
    int type() const override { return typeId; }

    const QStringList &nodeGuids() const { return m_nodeGuids; }
    const QString &targetGuid() const { return m_targetGuid; }
    int position() const { return m_position; }
    // The nodes the last run refused to move, as they would make a cycle.
    const QStringList &refused() const { return m_refused; }

private:
    void moveOne(OvMediaNode *node, OvMediaNode *target, bool targetIsGroup, QList<OvMediaNode *> &touched);
    void moveWithoutTarget(OvMediaNode *node, bool isGroup, QList<OvMediaNode *> &touched);
    bool move(OvMediaNode *node, OvMediaNode *parent, OvMediaNode *anchor, int after, QList<OvMediaNode *> &touched);

    QStringList m_nodeGuids;
    QString m_targetGuid;
    int m_position = 0;
    QStringList m_refused;
};

} // namespace CmdImpl::Media
