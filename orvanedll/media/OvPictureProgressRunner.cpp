#include "media/OvPictureProgressRunner.h"

#include "media/OvImageMediaItem.h"
#include "media/OvPictureOptimize.h"

void OvPictureProgressRunner::run(const PictureOptimizeTask &task)
{
    OvPictureOptimize *optimiser = OvPictureOptimize::instance();
    if (!task.on) {
        optimiser->cancelAll();
        return;
    }
    if (task.all) {
        optimiser->optimizeAll(task.width, task.height);
        return;
    }
    if (task.item) {
        task.item->setOptSize(task.width, task.height);
        optimiser->optimizeItem(task.item, task.width, task.height);
    }
}
