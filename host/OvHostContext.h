#pragma once
// What the host tells the library: product name, logo, splash picture and
// which of the two programs runs, and how output windows stamp their
// frames for frame sync.
#include "shell/IOrvaneHostContext.h"

class OvHostContext : public IOrvaneHostContext
{
public:
    OvHostContext(const QString &productName, const QString &exeName);
    virtual ~OvHostContext() = default;

    QImage programLogo() const override;
    QString productName() const override;
    QImage splashPicture() const override;
    QString exeName() const override;
    // The target stamps each frame with the output's number and the clock,
    // which the stations' frame-sync check reads back.
    void applyFrameSyncStamp(IOrvaneRenderTarget *target, bool on) override;

private:
    QString product;
    QString exe;
};
