#pragma once
// What the property-panel suites share: settings in a temporary folder, a
// real media library manager with an open project, real media files made
// with ffmpeg, pre-plans whose program holds files of those media, and a
// loop turner that lets posted commands run.
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramItem.h"
#include "programs/st_ProgramFileInfoStru.h"
#include "project/OvProjectManager.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvMediaGenerators.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace PropertyPanelsTest {

struct FileSpec
{
    OvMediaItemBase *media = nullptr;
    int endMode = 4;
    int playMode = 0;
    QString cloneId = QStringLiteral("{nullptr_guid}");
    bool mainFile = false;
    bool audio = true;
};

// Runs ffmpeg with the arguments and the output path; the path, or empty
// when ffmpeg failed.
inline QString runFfmpeg(const QStringList &arguments, const QString &path)
{
    // Every test makes the same few files: they are made once per build.
    return MediaTest::makeMediaOnce(path, arguments) ? path : QString();
}

// A media file made by ffmpeg in the folder; empty when ffmpeg failed.
inline QString makeMedia(const QString &folder, const QString &name, bool picture)
{
    const QString path = QDir(folder).filePath(name);
    QStringList arguments{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                          QStringLiteral("lavfi"), QStringLiteral("-i")};
    if (picture)
        arguments << QStringLiteral("testsrc=size=160x90") << QStringLiteral("-frames:v") << QStringLiteral("1");
    else
        arguments << QStringLiteral("testsrc=size=160x90:rate=25:duration=2") << QStringLiteral("-pix_fmt")
                  << QStringLiteral("yuv420p");
    return runFfmpeg(arguments, path);
}

struct PanelTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
    }
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_AutoTesting"), true);
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("show")));
        projects.createProject(dir.filePath(QStringLiteral("show/Project.y4")), QString());
        ASSERT_TRUE(projects.isProjectOpen());
        media = manager.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
        prePlanRoot = manager.groupOfType(8);
        if (!prePlanRoot)
            prePlanRoot = manager.createGroup(createGuid(), QStringLiteral("预案"), 8, nullptr, -1, false, true);
        cues = manager.createGroup(createGuid(), QStringLiteral("演出"), 8, prePlanRoot, -1, false, true);
    }
    void TearDown() override
    {
        projects.closeProject();
        OvConfiger::instance()->removeConfigValue(QStringLiteral("RT_AutoTesting"));
    }

    OvMediaItemBase *addMedia(const QString &name, int type)
    {
        const bool picture = type == MT_Picture;
        const QString path = makeMedia(dir.path(), name + (picture ? QStringLiteral(".png") : QStringLiteral(".mp4")),
                                       picture);
        EXPECT_FALSE(path.isEmpty()) << "ffmpeg made no " << name.toStdString();
        OvMediaItemBase *item = manager.addMediaFile(media, name, type, path, QFileInfo(path).size());
        settle();
        return item;
    }
    void settle()
    {
        for (int turn = 0; turn < 2000 && manager.initialisationsPending(); ++turn) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        turn();
    }
    static void turn(int times = 20)
    {
        for (int index = 0; index < times; ++index)
            QCoreApplication::processEvents();
    }
    static OvDataPack fileOf(const FileSpec &spec)
    {
        st_ProgramFileInfoStru record;
        record.guid = createGuid();
        record.resourceid = spec.media ? spec.media->safeId() : createGuid();
        record.type = spec.media ? spec.media->mediaType() : MT_Video;
        record.name = spec.media ? spec.media->name() : QStringLiteral("gone");
        record.endMode = spec.endMode;
        record.playMode = spec.playMode;
        record.playtime = 10000;
        record.cloneID = spec.cloneId;
        record.mainfile = spec.mainFile;
        record.enableaudio = spec.audio;
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        record.toPack(file);
        return file;
    }
    OvPrePlanMediaItem *prePlan(const QString &name, const QList<FileSpec> &files, OvMediaGroup *into = nullptr,
                                int dataType = 0, int createType = 0)
    {
        OvDataPack pack;
        OvDataPack program;
        program.setName(QStringLiteral("Program"));
        program.setValue(QStringLiteral("guid"), createGuid());
        OvDataPack layers;
        layers.setName(QStringLiteral("LayerList"));
        OvDataPack layer;
        layer.setName(QStringLiteral("layer"));
        for (const FileSpec &spec : files)
            layer.appendChild(fileOf(spec));
        layers.appendChild(layer);
        program.appendChild(layers);
        OvDataPack element;
        element.setName("PrePlan");
        element.setValue("name", name);
        element.setValue("guid", createGuid());
        element.setValue("dataType", dataType);
        element.setValue("createType", createType);
        element.appendChild(program);
        return dynamic_cast<OvPrePlanMediaItem *>(manager.addPrePlanItem(into ? into : cues, element));
    }

    QTemporaryDir dir;
    OvMediaLibraryManager manager;
    // The process's project manager, which the pages ask.
    OvProjectManager &projects = *OvProjectManager::instance();
    OvMediaGroup *media = nullptr;
    OvMediaGroup *prePlanRoot = nullptr;
    OvMediaGroup *cues = nullptr;
};

} // namespace PropertyPanelsTest
