#pragma once
// The picture-optimisation progress dialog of the media creation dialogs,
// as the picture commands use it on the station that issued them: it is
// handed the request and runs it, modally, with its own jobs. Until the
// dialog is installed the built-in one does the same work without a window,
// as a peer station does.
#include "shell/OvInstalledSeam.h"

class OvImageMediaItem;

// What the dialog is asked to do; never sent to the peers.
struct OvPictureOptRequest
{
    bool allPictures = true;
    bool optimise = true;   // false switches optimisation off
    int width = 0;
    int height = 0;
    OvImageMediaItem *item = nullptr;   // null for all pictures
};

class OvPictureProgress : public OvInstalledSeam<OvPictureProgress>
{
public:
    static OvPictureProgress *instance() { return shared(); }
    virtual ~OvPictureProgress() = default;

    // Runs the request titled "素材优化"; returns once it has finished or
    // was cancelled.
    virtual void run(const OvPictureOptRequest &request);
};
