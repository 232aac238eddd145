#pragma once
// A file item's rectangle for suites that need one without a canvas: made
// through the rectangle manager with the file as its owner, as placing the
// file on a canvas makes it (without a player it has no render item).
#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

namespace ProgramTest {

inline OvRenderRectBase *giveRect(OvProgramFileItem *file, bool visible = true)
{
    file->removeRect();
    st_RenderRectInfo info;
    info.owner = file;
    info.source = file->renderCore();
    info.dstRect = file->record().position;
    info.visible = visible;
    return OvRenderRectManager::instance()->addRenderRect(info);
}

} // namespace ProgramTest
