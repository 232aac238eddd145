// The still pictures a picture KV keeps of the live sources of a stage.
#include "library/OvPrePlanMediaItem.h"


#include "library/OvKvPictures.h"
#include "programs/OvProgramItem.h"

#include "safeobject/OvSafeObjectRegistry.h"

#include <memory>

namespace {

const QString notACloneId = QStringLiteral("{nullptr_guid}");

// The files of the programs whose sources get a picture, each shot with the
// GUIDs of the files that share it: files of one program that are clones of
// one another show one source.
QList<QPair<OvProgramFileItem *, QStringList>> kvShotsOf(const QList<OvProgramItem *> &programs)
{
    QList<QPair<OvProgramFileItem *, QStringList>> shots;
    for (OvProgramItem *program : programs) {
        if (!program)
            continue;
        QMap<QString, int> byCloneId;
        for (OvProgramFileItem *file : program->getAllFiles(OvKvPictures::liveKindsMask)) {
            const int shared = file->cloneID() == notACloneId ? -1 : byCloneId.value(file->cloneID(), -1);
            if (shared >= 0) {
                shots[shared].second << file->guid();
                continue;
            }
            if (file->cloneID() != notACloneId)
                byCloneId.insert(file->cloneID(), shots.size());
            shots.append({file, {file->guid()}});
        }
    }
    return shots;
}

} // namespace

OvPrePlanIds::PictureMap OvPrePlanMediaItem::kvPicturesOf(const QList<OvProgramItem *> &programs)
{
    OvPrePlanIds::PictureMap pictures;
    for (const auto &[file, guids] : kvShotsOf(programs)) {
        if (OvMediaItemBase *picture = OvKvPictures::create(file))
            for (const QString &guid : guids)
                pictures.insert(guid, picture);
    }
    return pictures;
}

void OvPrePlanMediaItem::kvPicturesOfAsync(const QList<OvProgramItem *> &programs,
                                           std::function<void(const OvPrePlanIds::PictureMap &)> done)
{
    struct Collected
    {
        OvPrePlanIds::PictureMap pictures;
        int waiting = 1;
        std::function<void(const OvPrePlanIds::PictureMap &)> done;
        void settle()
        {
            if (--waiting > 0)
                return;
            // A picture that went again meanwhile is none.
            for (auto it = pictures.begin(); it != pictures.end();)
                it = OvSafeObjectRegistry::instance()->isAlive(it.value()) ? std::next(it) : pictures.erase(it);
            done(pictures);
        }
    };
    auto collected = std::make_shared<Collected>();
    collected->done = std::move(done);
    for (const auto &[file, guids] : kvShotsOf(programs)) {
        ++collected->waiting;
        const bool asked = OvKvPictures::createAsync(file, [collected, guids = guids](OvMediaItemBase *picture) {
            if (picture)
                for (const QString &guid : guids)
                    collected->pictures.insert(guid, picture);
            collected->settle();
        });
        if (!asked)
            --collected->waiting;
    }
    collected->settle();
}
