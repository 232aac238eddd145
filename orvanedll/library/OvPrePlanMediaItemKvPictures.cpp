// The still pictures a picture KV keeps of the live sources of a stage.
#include "library/OvPrePlanMediaItem.h"

#include "library/OvKvPictures.h"
#include "library/OvPrePlanCommands.h"
#include "command/OvTurningWait.h"
#include "programs/OvFilesLoadedWait.h"
#include "programs/OvProgramItem.h"

#include "safeobject/OvSafeObjectRegistry.h"

#include <QSet>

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

// The still pictures of the programs' live sources, taken now.
void takeKvPictures(const QList<OvProgramItem *> &programs,
                    const std::function<void(const OvPrePlanIds::PictureMap &)> &done)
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
    collected->done = done;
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

} // namespace

OvPrePlanIds::PictureMap OvPrePlanMediaItem::kvPicturesOf(const QList<OvProgramItem *> &programs)
{
    struct Taken
    {
        bool came = false;
        OvPrePlanIds::PictureMap pictures;
    };
    auto taken = std::make_shared<Taken>();
    kvPicturesOfAsync(programs, [taken](const OvPrePlanIds::PictureMap &pictures) {
        taken->came = true;
        taken->pictures = pictures;
    });
    OvTurningWait::until([taken] { return taken->came; }, kvPicturesWaitMs);
    return taken->pictures;
}

void OvPrePlanMediaItem::sendKvPicturesWhenTaken(const QString &prePlanGuid, const QList<OvProgramItem *> &programs,
                                                 const OvPrePlanIds::GuidMap &renewedFiles)
{
    kvPicturesOfAsync(programs, [prePlanGuid, renewedFiles](const OvPrePlanIds::PictureMap &pictures) {
        // By the pre-plan's own file GUIDs.
        OvPrePlanIds::PictureMap ofPrePlan;
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
            if (renewedFiles.contains(it.key()))
                ofPrePlan.insert(renewedFiles.value(it.key()), it.value());
        auto *prePlan = OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid);
        OvDataPack programPack = prePlan ? prePlan->programPack().clone() : OvDataPack();
        const QSet<const OvMediaItemBase *> used =
            prePlan ? OvPrePlanIds::becomePictures(programPack, ofPrePlan) : QSet<const OvMediaItemBase *>();
        if (!used.isEmpty())
            OvPrePlanCommands::instance()->postUpdatePrePlan(prePlanGuid, PPCT_PictureKV, programPack);
        // Those of files the pre-plan no longer holds.
        QSet<OvMediaItemBase *> unused;
        for (OvMediaItemBase *picture : pictures)
            if (!used.contains(picture))
                unused.insert(picture);
        for (OvMediaItemBase *picture : unused)
            OvKvPictures::discard(picture);
    });
}

void OvPrePlanMediaItem::kvPicturesOfAsync(const QList<OvProgramItem *> &programs,
                                           std::function<void(const OvPrePlanIds::PictureMap &)> done)
{
    // Taken once the programs' files have loaded: a file just put on the
    // stage has no picture to take yet. A program gone meanwhile gives none.
    const OvFilesLoadedWait::Programs stillThere = OvFilesLoadedWait::stillThere(programs);
    OvFilesLoadedWait::then(stillThere, [stillThere, done = std::move(done)] { takeKvPictures(stillThere(), done); });
}
