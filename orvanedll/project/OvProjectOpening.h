#pragma once
// What a project creation or opening carries from its first half (checks,
// save and close of the project that was open) to its second (the new
// project made and loaded), for a caller that lets the window draw and
// answer between the two.
#include "project/OvCrashRecovery.h"

#include <QString>

#include <memory>

struct OvProjectData;

struct OvProjectOpening
{
    // The title of the save box, should a project have come up between the
    // halves and have to be saved and closed first.
    QString operation;
    QString mainPath;
    QString guid;
    QString dataFolder;
    int type = 0;
    bool isNew = false;
    QString templateName;
    std::shared_ptr<OvProjectData> checked;
    OvCrashRecovery recovery;
};
