#include "commands/OvStagePreplanPictures.h"

#include "commands/PreplanAddPreplanEx.h"
#include "library/OvPrePlanMediaItem.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

namespace {

// The two kinds of picture as they come; `done` once both came or the wait ran out.
struct Gathered
{
    OvStagePreplanPictures::Done done;
    OvPrePlanIds::PictureMap pictures;
    QPixmap thumbnail;
    int waiting = 2;
    bool told = false;
    void settle()
    {
        if (--waiting == 0)
            finish();
    }
    void finish()
    {
        if (told)
            return;
        told = true;
        done(pictures, thumbnail);
    }
};

} // namespace

void OvStagePreplanPictures::take(const QList<OvProgramItem *> &kvOf, bool thumbnail, Done done)
{
    auto gathered = std::make_shared<Gathered>();
    gathered->done = std::move(done);
    QTimer::singleShot(waitMs, QCoreApplication::instance(), [gathered] { gathered->finish(); });
    if (kvOf.isEmpty()) {
        gathered->settle();
    } else {
        OvPrePlanMediaItem::kvPicturesOfAsync(kvOf, [gathered](const OvPrePlanIds::PictureMap &pictures) {
            if (!gathered->told)
                gathered->pictures = pictures;
            gathered->settle();
        });
    }
    if (!thumbnail) {
        gathered->settle();
        return;
    }
    CmdImpl::Preplan::AddPreplanEx::currentStagePictureAsync([gathered](const QPixmap &picture) {
        if (!gathered->told)
            gathered->thumbnail = picture;
        gathered->settle();
    });
}
