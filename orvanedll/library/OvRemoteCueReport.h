#pragma once
// What the remote-control service hears of pre-plans: which one the output
// stage and the pre-edit stage now show, so that remote panels mark them.
// The service installs its implementation while it runs; until then the
// built-in one drops the reports, as the service does when it is stopped.
#include "shell/OvInstalledSeam.h"

#include <QString>

class OvRemoteCueReport : public OvInstalledSeam<OvRemoteCueReport>
{
public:
    virtual ~OvRemoteCueReport() = default;

    virtual void outputPrePlanChanged(const QString &) {}
    virtual void preeditPrePlanChanged(const QString &) {}
};
