#pragma once
// The picture commands' progress on the station that issued them: the
// progress page in a framed dialog titled "素材优化", run modally until the
// task ends or is cancelled. Installed in place of the windowless runner
// when the media creation dialogs load.
#include "media/OvPictureProgressRunner.h"

class OvPictureProgressWindow : public OvPictureProgressRunner
{
public:
    void run(const PictureOptimizeTask &task) override;
};
