#pragma once
// The picture-optimisation progress dialog as the issuing station shows it:
// installed for the test's run, it keeps each request and does the work the
// dialog would.
#include "media/OvPictureProgressRunner.h"

#include <QList>

struct OvRecordingPictureProgress : OvPictureProgressRunner
{
    OvRecordingPictureProgress() { install(this); }
    ~OvRecordingPictureProgress() override { install(nullptr); }
    void run(const PictureOptimizeTask &request) override
    {
        requests.append(request);
        OvPictureProgressRunner::run(request);
    }
    QList<PictureOptimizeTask> requests;
};
