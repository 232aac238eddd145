#pragma once
// The program file of a lottery: its display mode picks the core object the
// lottery media builds; switching the mode takes a core of the new mode in
// the same play state.
//
// It is the draw's display user: the draw draws the mode's picture at the
// size the file is shown at, and the file shows the whole of it.
#include "programs/OvProgramSingleFile.h"

#include "media/OvLotteryDisplayUser.h"

class OvProgramLotteryItem : public OvProgramSingleFile, public OvLotteryDisplayUser
{
public:
    OvProgramLotteryItem(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                         IOrvaneRenderObject *sharedCore = nullptr);

    int lotteryDisplayMode() const override { return record().lotteryDisplayMode; }
    // The width between the lower corners and the height between the left
    // ones of the file's first render rectangle on the canvas.
    QSize lotteryShownSize() const override;
    void showLotteryPictureOf(QSize size) override;
    void setLotteryDisplayMode(int mode);
    // Takes a changed display mode from a new record of the file.
    void applyRecordMode(const st_ProgramFileInfoStru &incoming) { setLotteryDisplayMode(incoming.lotteryDisplayMode); }
};
