#pragma once
// Numbers unique in the process, by kind: each kind counts up from 1 and
// never hands a number out twice. Render rectangles take kind 5.
#include "singleton/Instance.h"

#include <QMap>
#include <QMutex>

class OvIdentityManager : public Instance<OvIdentityManager>
{
public:
    enum Kind { RenderRect = 5 };
    bool deleteAtRelease = true;

    int nextId(int kind);

private:
    QMutex m_mutex;
    QMap<int, int> m_last;
};
