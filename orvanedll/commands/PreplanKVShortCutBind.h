#pragma once
// Gives a pre-plan one of the three KV call keys, Alt+1 to Alt+3 (0 to 2),
// taking it from the pre-plan that held it; any other number takes the
// pre-plan's key away. Pressing the key opens the pre-plan that holds it on
// the output ("RealMode") or the pre-edit stage. The change is announced
// (1707, posted) every time. Keys: 0 the pre-plan (GUID, found again before
// each run), 1 the key number. Made by the media library panel; the program
// echo window makes KVShortCutBind2, the same command under a second id.
#include "commands/OvContentCommand.h"

class OvPrePlanMediaItem;

namespace CmdImpl::Preplan {

class KVShortCutBind : public OvContentCommand
{
public:
    static constexpr int typeId = 320;

    KVShortCutBind(OvPrePlanMediaItem *prePlan, int key);
    explicit KVShortCutBind(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    OvPrePlanMediaItem *m_prePlan = nullptr;
    int m_key = -1;
};

class KVShortCutBind2 : public KVShortCutBind
{
public:
    static constexpr int typeId = 321;
    using KVShortCutBind::KVShortCutBind;
    int type() const override { return typeId; }
};

} // namespace CmdImpl::Preplan
