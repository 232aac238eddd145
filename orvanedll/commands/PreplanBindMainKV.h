#pragma once
// Gives a pre-plan its own keyboard shortcut, or removes it (empty text). A
// key sequence another receiver holds is refused and the shortcut stays:
// where the command was made the operator is told which pre-plan holds it;
// a peer says nothing. Keys: 0 the pre-plan (GUID, found again before each
// run), 1 the key sequence's text.
#include "commands/OvContentCommand.h"

class OvPrePlanMediaItem;

namespace CmdImpl::Preplan {

class BindMainKV : public OvContentCommand
{
public:
    static constexpr int typeId = 305;

    BindMainKV(OvPrePlanMediaItem *prePlan, const QString &sequence);
    explicit BindMainKV(const OvDataPack &pack);

    void redo() override;
    void undo() override;
    int type() const override { return typeId; }

    bool bound() const { return m_bound; }

private:
    OvPrePlanMediaItem *m_prePlan = nullptr;
    QString m_sequence;
    bool m_bound = false;
};

} // namespace CmdImpl::Preplan
