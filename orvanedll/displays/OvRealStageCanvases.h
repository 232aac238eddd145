#pragma once
// The canvases of the real stage that show a program, in stage order: what
// a simulated monitor window shows its screens from. The stage manager
// installs the real answer with its first registry; until then there is none
// and windows show no views.
#include "shell/OvInstalledSeam.h"

#include <QList>

class OvCanvasItem;

class OvRealStageCanvases : public OvInstalledSeam<OvRealStageCanvases>
{
public:
    virtual ~OvRealStageCanvases() = default;
    virtual QList<OvCanvasItem *> programCanvases() const { return {}; }
};
