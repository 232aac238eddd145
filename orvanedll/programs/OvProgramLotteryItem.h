#pragma once
// The program file of a lottery: its display mode picks the core object the
// lottery media builds; switching the mode takes a core of the new mode in
// the same play state.
#include "programs/OvProgramSingleFile.h"

class OvProgramLotteryItem : public OvProgramSingleFile
{
public:
    OvProgramLotteryItem(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                         IOrvaneRenderObject *sharedCore = nullptr);

    int lotteryDisplayMode() const { return record().lotteryDisplayMode; }
    void setLotteryDisplayMode(int mode);
    // Takes a changed display mode from a new record of the file.
    void applyRecordMode(const st_ProgramFileInfoStru &incoming) { setLotteryDisplayMode(incoming.lotteryDisplayMode); }
};
