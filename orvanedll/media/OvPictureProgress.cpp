#include "media/OvPictureProgress.h"

#include "media/OvImageMediaItem.h"
#include "media/OvPictureOptimize.h"

void OvPictureProgress::run(const OvPictureOptRequest &request)
{
    OvPictureOptimize *optimiser = OvPictureOptimize::instance();
    if (!request.optimise) {
        optimiser->cancelAll();
        return;
    }
    if (request.allPictures) {
        optimiser->optimizeAll(request.width, request.height);
        return;
    }
    if (request.item) {
        request.item->setOptSize(request.width, request.height);
        optimiser->optimizeItem(request.item, request.width, request.height);
    }
}
