#pragma once
// The paste of the program library's clipboard (command 206): after a cut
// (mode 0) the groups and items move to the target, after a copy (mode 1)
// groups and pre-plans are copied there. Keys: 0 the mode, 1 the source
// GUIDs, 2 the target group's or item's GUID. Sources that are gone are
// skipped; a group never moves into itself or its own subtree.
#include "commands/OvContentCommand.h"

#include <QStringList>

namespace CmdImpl::Media {

class Viscidity : public OvContentCommand
{
public:
    static constexpr int typeId = 206;

    Viscidity(int mode, const QStringList &sourceGuids, const QString &targetGuid);
    explicit Viscidity(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    int m_mode = 0;
    QStringList m_sourceGuids;
    QString m_targetGuid;
};

} // namespace CmdImpl::Media
