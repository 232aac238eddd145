#pragma once
// Where the picture commands run their work on the station that issued
// them: the media creation dialogs install the progress dialog here, which
// runs the task modally with its own jobs. Until it is installed the
// built-in runner does the same work without a window, as a peer does.
#include "shell/OvInstalledSeam.h"

class OvImageMediaItem;

// What is to be done; never sent to the peers.
struct PictureOptimizeTask
{
    bool all = true;   // every picture item; false: `item` alone
    bool on = true;    // false switches optimisation off
    int width = 0;
    int height = 0;
    OvImageMediaItem *item = nullptr;
};

class OvPictureProgressRunner : public OvInstalledSeam<OvPictureProgressRunner>
{
public:
    static OvPictureProgressRunner *instance() { return shared(); }
    virtual ~OvPictureProgressRunner() = default;

    // Returns once the task has finished or was cancelled.
    virtual void run(const PictureOptimizeTask &task);
};
