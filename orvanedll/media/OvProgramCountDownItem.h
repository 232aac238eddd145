#pragma once
// A program's placed timer as the timer item reaches it: the file item keeps
// the play state of its own relative count and guards it with its own lock.
// The programs subsystem derives its timer file item from this class and
// from its own single-file item, hence the virtual base.
#include "media/OvProgramFileItemBase.h"
#include "media/OvTimerState.h"

#include <functional>

struct st_CountDownMediaStru;

class OvProgramCountDownItem : public virtual OvProgramSingleFileItem
{
public:
    ~OvProgramCountDownItem() override = default;

    // Runs `use` on the timer state with the file item's lock held.
    virtual void withTimerState(const std::function<void(OvTimerState &)> &use) = 0;
    // Starts the count again at the given length in seconds.
    virtual void restartTimer(qint64 lengthSeconds) = 0;
    virtual void copyTimerRecord(const st_CountDownMediaStru &record) = 0;
};
