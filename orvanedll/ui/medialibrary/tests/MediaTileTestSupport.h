#pragma once
// What the tile and preview suites share: a small container that holds
// tiles and keeps the selection it is given, generated clips, and a tile
// bound to an item of a real media library.
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/medialibrary/MiniAVPlayerWidget.h"
#include "ui/medialibrary/OvMediaPlayerWidget.h"

#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "programs/OvProgramItem.h"

#include "media/OvVideoPlayerLoader.h"

#include "support/OvMediaGenerators.h"
#include "support/OvTestPaths.h"

#include <dlfcn.h>

#include <QMovie>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace MediaTileTest {

using namespace MediaLibraryWidgetsTest;

class TileView : public OvMediaContainerBase
{
public:
    using OvMediaContainerBase::OvMediaContainerBase;
    void showGroup(OvMediaGroup *group) { setShownGroup(group, {}); }
    void select(const QList<OvMediaDisplayWidget *> &widgets) { selection() = widgets; }
};

// Previews play without picture or sound output in these suites.
inline void playersWithoutOutputs()
{
    OvMpvPlayer::Options &options = MiniAVPlayerWidget::playerOptions();
    options.videoOutput = QStringLiteral("null");
    options.audioOutput = QStringLiteral("null");
}

// A three-second 160 x 120 clip with sound, one key frame a second.
inline QString shortClip()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("clip.mp4"));
        return MediaTest::makeVideoWithAudio(file, 3.0) ? file : QString();
    }();
    return path;
}

// The player core's own media-information reader in the binding's place,
// so items learn the length and size of their real files as in the program.
class CoreMediaInfo : public OvVideoPlayerLoader
{
public:
    CoreMediaInfo()
    {
        const QByteArray path = (OvTest::playerCoreLibraryPath()).toLocal8Bit();
        if (void *library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL))
            m_reader = reinterpret_cast<GetFileInfoFn>(dlsym(library, "GetFileInfo"));
        install(this);
    }
    ~CoreMediaInfo() override { install(nullptr); }
    GetFileInfoFn fileInfoReader() override { return m_reader; }
    bool loaded() const { return m_reader != nullptr; }

private:
    GetFileInfoFn m_reader = nullptr;
};

struct TileTest : LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        playersWithoutOutputs();
        view.showGroup(media);
        view.resize(600, 400);
    }
    OvMediaPlayerWidget *tileFor(OvMediaNode *node)
    {
        auto *tile = new OvMediaPlayerWidget(nullptr, &view);
        tile->setFixedSize(185, 150);
        EXPECT_TRUE(tile->setMediaNode(node));
        return tile;
    }
    OvMediaItemBase *mediaFile(const QString &name, int type, const QString &path = QString())
    {
        OvMediaItemBase *item =
            manager.addMediaFile(media, name, type, path.isEmpty() ? file(name + QStringLiteral(".mp4")) : path, 16);
        settle();
        return item;
    }
    OvPrePlanMediaItem *prePlan(const QString &name, int createType = PPCT_PrePlan)
    {
        OvDataPack element;
        element.setName("PrePlan");
        element.setValue("name", name);
        element.setValue("guid", createGuid());
        element.setValue("createType", createType);
        element.appendChild(OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()}));
        return dynamic_cast<OvPrePlanMediaItem *>(manager.addPrePlanItem(prePlans, element));
    }
    static bool shown(QWidget *widget, QWidget *tile) { return widget->isVisibleTo(tile); }
    // Whether the tile draws the part with that object name.
    static bool shown(OvMediaPlayerWidget *tile, const QString &part) { return !tile->partRect(part).isEmpty(); }
    static const OvMediaTileBar::PartState &part(OvMediaPlayerWidget *tile, OvMediaTileBar::Part which)
    {
        return tile->bar()[which];
    }
    // A left click in the middle of a drawn part, as the operator clicks it.
    static void clickPart(OvMediaPlayerWidget *tile, const QString &part)
    {
        const QRect place = tile->partRect(part);
        ASSERT_FALSE(place.isEmpty()) << part.toStdString() << " is not shown";
        QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, place.center());
    }

    TileView view;
};

} // namespace MediaTileTest
