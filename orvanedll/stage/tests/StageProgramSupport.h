#pragma once
// Programs for the stage switch suites on the real player core: a program of
// one file that performs on the stage, its canvas shown over the whole window.
#include "StageTestSupport.h"

#include "OvHostProgramRegistry.h"

#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "safeobject/OvGuid.h"

#include <QWidget>

#include <memory>

namespace StageTest {

// The program manager with the host's registry, as the host makes programs.
inline OvProgramManager *hostProgramManager()
{
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    return manager;
}

// Null (with the failure added) when the core made no program of it.
inline OvProgramItem *programOfOneFile(IVideoPlayerCOM *player, OvStageItem *stage, OvFileMediaItem *media,
                                       const QString &name, OvRenderWindow *window, const QSize &size)
{
    OvProgramItem *made =
        OvProgramManager::instance()->createProgram(OvProgramItem::makeProgramPack(createGuid(), name, {}));
    EXPECT_TRUE(made && made->createProgCoreObj(player));
    if (!made)
        return nullptr;
    made->open(stage, true);
    auto layer = made->addLayer(createGuid(), QStringLiteral("layer"), 0);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media);
    record.position = OvPointRectGeometry::rectAt(0, 0, size.width(), size.height());
    EXPECT_TRUE(made->addProgFile(layer.get(), OvProgramFileKinds::makeFile(record, media, nullptr), true));
    EXPECT_NE(showCanvasInWindow(made->renderCanvas(), window, size), nullptr);
    return made;
}

// What a switch between two programs on the real core plays in: the media
// items of an outgoing and an incoming clip, a shown widget with a render
// window named "Out" over it, and a stage; the programs made perform on the
// stage, their canvases shown over the whole window.
struct SwitchScene
{
    SwitchScene(const QString &stageName, const QSize &shownSize)
        : size(shownSize), stage(createGuid(), stageName)
    {
        widget.resize(size);
        widget.show();
        window.setName(QStringLiteral("Out"));
        window.resize(size.width(), size.height());
    }
    // False when a clip was not made or its media item does not open.
    bool useClips(const QString &outgoingClip, const QString &incomingClip)
    {
        if (outgoingClip.isEmpty() || incomingClip.isEmpty())
            return false;
        outgoing = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), outgoingClip);
        incoming = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), incomingClip);
        return outgoing->initialize() && incoming->initialize();
    }
    OvProgramItem *program(IVideoPlayerCOM *player, OvFileMediaItem *media, const QString &name)
    {
        return programOfOneFile(player, &stage, media, name, &window, size);
    }

    OvProgramManager *manager = hostProgramManager();
    std::unique_ptr<OvFileMediaItem> outgoing, incoming;
    QSize size;
    QWidget widget;
    OvRenderWindow window{&widget};
    OvStageItem stage;
};

} // namespace StageTest
