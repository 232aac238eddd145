#pragma once
// What the tests of pre-plans made from the real stage share: a clip a
// program shows on the real stage as the current stage, and a media
// library with the two ways a pre-plan of a stage is made and answered at
// once. Header-only.
#include "CoreProgramFixture.h"

#include "commands/OvUserCallerImpl.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageManager.h"

#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "support/OvKeptProjectImages.h"
#include "support/OvListedStages.h"

#include <QDir>
#include <QSharedPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace CommandsTest {

// The packs of the files anywhere under the pack.
inline QList<OvDataPack> filePacksIn(const OvDataPack &pack)
{
    QList<OvDataPack> files;
    if (pack.name() == QLatin1String("file"))
        files << pack;
    for (const OvDataPack &child : pack.children())
        files << filePacksIn(child);
    return files;
}

// The media kinds of the files in a pre-plan's programs; none when it is gone.
inline QStringList fileKindsOf(const QString &prePlanGuid)
{
    QStringList kinds;
    if (auto *prePlan = OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid))
        for (const OvDataPack &file : filePacksIn(prePlan->programPack()))
            kinds << file.valueText(QStringLiteral("type"));
    return kinds;
}

// A clip a program shows on the real stage, which is the current and only
// stage while this lives.
struct ClipOnCurrentStage
{
    ClipOnCurrentStage(IVideoPlayerCOM *player, const QString &clip, int width = kClipWidth, int height = kClipHeight)
        : media(std::make_shared<OvFileMediaItem>(MT_Video, createGuid(), clip)), stage(player, width, height),
          program(createGuid(), QStringLiteral("Numbers"))
    {
    }
    ~ClipOnCurrentStage()
    {
        OvStageManager::instance()->setImplementation(nullptr);
        program.close();
    }
    // The program open on the current stage, the clip not placed yet.
    bool open(IVideoPlayerCOM *player)
    {
        if (!media->initialize() || !stage.isMade() || !program.createProgCoreObj(player))
            return false;
        program.open(&stage, true);
        auto stages = QSharedPointer<OvListedStages>::create();
        stages->listed = {&stage};
        stages->current = &stage;
        OvStageManager::instance()->setImplementation(stages);
        return true;
    }
    // The clip's file at the stage's top left, or null.
    OvProgramFileItem *place()
    {
        return placeOn(program, media.get(), OvPointRectGeometry::rectAt(0, 0, kClipWidth, kClipHeight), 0);
    }
    bool show(IVideoPlayerCOM *player) { return open(player) && place(); }

    // Shared, so a media library can hold it too.
    std::shared_ptr<OvFileMediaItem> media;
    CoreRealStage stage;
    OvProgramItem program;
};

// A media library with a pre-plan group, a project that keeps the pictures
// in a folder of its own, and the two ways a pre-plan of a stage is made
// and answered at once: the library's menus and the remote control.
struct PrePlansOfTheStage
{
    PrePlansOfTheStage()
    {
        project.folder = data.path();
        group = new OvMediaGroup(createGuid(), QStringLiteral("预案"), 8);
        library.root()->addChild(group, -1, false);
    }
    using Make = std::function<QString(const QString &name)>;
    std::vector<std::pair<const char *, Make>> ways(CoreRealStage &stage, int createType)
    {
        return {
            {"the library's menu",
             [this, &stage, createType](const QString &name) {
                 OvPrePlanMediaItem *made =
                     OvPrePlanMediaItem::makeFromStage(&stage, name, group, 0, createType, 0, QString());
                 return made ? made->safeId() : QString();
             }},
            {"the remote control",
             [this, &stage, createType](const QString &name) {
                 return facade.addPreplanFromStageNow(stage.guid(), name, group->safeId(), createType, -1);
             }},
        };
    }
    // The media stands in the library, where its key visual is put beside it.
    bool keepInLibrary(const std::shared_ptr<OvMediaItemBase> &media)
    {
        auto *mediaGroup = new OvMediaGroup(createGuid(), QStringLiteral("素材"), 1);
        library.root()->addChild(mediaGroup, -1, false);
        return library.addItem(mediaGroup, media);
    }
    bool noPictureFileLeft() const { return QDir(data.path()).entryList(QDir::Files).isEmpty(); }

    QTemporaryDir data;
    OvFolderProjectImages project;
    OvMediaLibraryManager library;
    OvMediaGroup *group = nullptr;
    OvUserCallerImpl facade;
};

} // namespace CommandsTest
