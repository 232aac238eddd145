// The still pictures a picture KV keeps of the live sources of a stage.
#include "library/OvPrePlanMediaItem.h"


#include "library/OvKvPictures.h"
#include "programs/OvProgramItem.h"

OvPrePlanIds::PictureMap OvPrePlanMediaItem::kvPicturesOf(const QList<OvProgramItem *> &programs)
{
    OvPrePlanIds::PictureMap pictures;
    for (OvProgramItem *program : programs) {
        if (!program)
            continue;
        // Files of one program that are clones of one another show one
        // source: one picture. Another program's clones get their own.
        QMap<QString, OvMediaItemBase *> byCloneId;
        for (OvProgramFileItem *file : program->getAllFiles(OvKvPictures::liveKindsMask)) {
            OvMediaItemBase *picture = nullptr;
            if (file->cloneID() == QStringLiteral("{nullptr_guid}")) {
                picture = OvKvPictures::create(file);
            } else {
                picture = byCloneId.value(file->cloneID());
                if (!picture) {
                    picture = OvKvPictures::create(file);
                    byCloneId.insert(file->cloneID(), picture);
                }
            }
            if (picture)
                pictures.insert(file->guid(), picture);
        }
    }
    return pictures;
}
