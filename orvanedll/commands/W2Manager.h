#pragma once
// The W2 processors as the Monitor commands ask them: the port areas of the
// first W2 split rule that accepts an output's real size (every size gets
// areas). Tests may install other answers.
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
