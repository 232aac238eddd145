#pragma once
// The picture-optimisation progress dialog as the issuing station shows it:
// installed for the test's run, it keeps each request and does the work the
// dialog would.
#include "media/OvPictureProgress.h"

#include <QList>

struct OvRecordingPictureProgress : OvPictureProgress
{
    OvRecordingPictureProgress() { install(this); }
    ~OvRecordingPictureProgress() override { install(nullptr); }
    void run(const OvPictureOptRequest &request) override
    {
        requests.append(request);
        OvPictureProgress::run(request);
    }
    QList<OvPictureOptRequest> requests;
};
