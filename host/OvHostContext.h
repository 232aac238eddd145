#pragma once
// What the host tells the library: product name, logo, splash picture and
// which of the two programs runs.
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

private:
    QString product;
    QString exe;
};
