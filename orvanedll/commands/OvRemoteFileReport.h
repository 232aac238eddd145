#pragma once
// What the remote-control service hears of placed files: the files whose
// rectangles changed (bus message 2602, posted to the service alone), so
// that remote canvases follow. The service installs its implementation
// while it runs; until then the built-in one drops the reports.
#include "shell/OvInstalledSeam.h"

#include <QList>

class OvProgramFileItem;

class OvRemoteFileReport : public OvInstalledSeam<OvRemoteFileReport>
{
public:
    enum { MsgFilesMoved = 2602 };

    virtual ~OvRemoteFileReport() = default;
    virtual void filesMoved(const QList<OvProgramFileItem *> &files) { (void)files; }
};
