// The still pictures a picture KV keeps of the live sources of a stage.
#include "library/OvPrePlanMediaItem.h"

OvPrePlanIds::PictureMap OvPrePlanMediaItem::kvPicturesOf(const QList<OvProgramItem *> &)
{
    return {};
}
