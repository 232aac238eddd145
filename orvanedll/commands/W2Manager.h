#pragma once
// The W2 processors as the Monitor commands ask them: the port areas of the
// first W2 layout that accepts an output's real size. The device-linkage
// subsystem installs its manager here; until then no layout accepts a size,
// so a W2 output gets no screens of its own.
#include "shell/OvInstalledSeam.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class W2Manager : public OvInstalledSeam<W2Manager>
{
public:
    struct PortArea
    {
        QRect rect;
        QString portName;
    };
    static W2Manager *instance() { return shared(); }

    virtual ~W2Manager() = default;
    virtual QList<PortArea> portLayouts(const QSize &realSize) const;
};
