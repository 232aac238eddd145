#pragma once
// What the remote command tests share: the handler called as the host's
// receiver calls it, the real facade with an observer keeping every command
// it posts, the host's stage registry with its fixed stages, and a media
// library with the fixed libraries and two pre-plan groups.
#include "remote/websocket/OvWebSocketResponeHandler.h"

#include "commands/OvUserCallerImpl.h"
#include "commands/UserCommandOpenPreplan.h"
#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"
#include "command/OvCommandTypes.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class RemoteCommandsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
    }
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        // The openings the tests let run find nothing to load: no waiting.
        savedLoadedWait = CmdImpl::UserCommand::OpenPreplan::loadedWaitMs;
        CmdImpl::UserCommand::OpenPreplan::loadedWaitMs = 0;
        for (const char *key : {"RealMode", "Mute", "Volume", "RT_BlackOutput", "RT_PIC_KV", "RT_Locked"})
            OvConfiger::instance()->removeConfigValue(QLatin1String(key));
        registry = new OvHostStageRegistry([](const QString &id, const QString &name) { return new OvStageItem(id, name); });
        OvStageManager::instance()->setImplementation(QSharedPointer<IStageRegistry>(registry));
        registry->prepareStages();
        library.makeDefaultGroups(false);
        root = library.groupOfType(OvMediaLibraryManager::prePlansGroupType);
        first = library.createGroup(createGuid(), QStringLiteral("组一"), 8, root, -1, false, true);
        second = library.createGroup(createGuid(), QStringLiteral("组二"), 8, root, -1, false, true);
        OvUserCallerImpl::instance()->setPostObserver([this](const OvCMD::CommandPtr &command) { posted.push_back(command); });
        handler.setIdentificationID(QStringLiteral("req-7"));
    }
    void TearDown() override
    {
        turnEvents();
        OvUserCallerImpl::instance()->setPostObserver({});
        OvStageManager::instance()->setImplementation(nullptr);
        CmdImpl::UserCommand::OpenPreplan::loadedWaitMs = savedLoadedWait;
    }
    static void turnEvents()
    {
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
    }
    OvPrePlanMediaItem *prePlan(const QString &name, OvMediaGroup *group)
    {
        OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()});
        return OvPrePlanMediaItem::makeFromProgramPacks(createGuid(), {program}, name, 2, 0, group, false);
    }
    static QJsonObject request(const QJsonObject &params)
    {
        return {{QStringLiteral("OrvaneMsg"), QStringLiteral("any")}, {QStringLiteral("params"), params}};
    }
    static QJsonObject parsed(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }
    // The posted commands of class T.
    template <class T>
    std::vector<std::shared_ptr<T>> postedOf() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const OvCMD::CommandPtr &command : posted)
            if (auto typed = std::dynamic_pointer_cast<T>(command))
                found.push_back(typed);
        return found;
    }

    int savedLoadedWait = 0;
    OvHostStageRegistry *registry = nullptr;
    OvMediaLibraryManager library;
    OvMediaGroup *root = nullptr;
    OvMediaGroup *first = nullptr;
    OvMediaGroup *second = nullptr;
    OvWebSocketResponeHandler handler;
    std::vector<OvCMD::CommandPtr> posted;
};

// One program with one layer, made through the host's program registry;
// files given a render rectangle here lose it again at the end.
class RemoteProgramFilesTest : public RemoteCommandsTest
{
protected:
    void SetUp() override
    {
        RemoteCommandsTest::SetUp();
        programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
        program = programs->createProgram(OvProgramItem::makeProgramPack(createGuid(), "P", {}));
        layer = program->addLayer(createGuid(), QStringLiteral("L"), 0).get();
    }
    void TearDown() override
    {
        programs->setCurrentFile(nullptr);
        for (auto &[file, rect] : rects)
            if (file)
                file->removeRenderRect(rect.get());
        rects.clear();
        for (OvProgramItem *each : programs->programs())
            each->close();
        programs->setRegistry(nullptr);
        RemoteCommandsTest::TearDown();
    }
    void giveRect(OvProgramFileItem *file, const PointRect &corners)
    {
        st_RenderRectInfo info;
        info.owner = file;
        info.dstRect = corners;
        rects.emplace_back(file, std::make_unique<OvRenderRectBase>(info));
    }

    OvProgramManager *programs = OvProgramManager::instance();
    OvProgramItem *program = nullptr;
    OvProgramLayerItem *layer = nullptr;
    // A file a command removed is gone before the end.
    std::vector<std::pair<QPointer<OvProgramFileItem>, std::unique_ptr<OvRenderRectBase>>> rects;
};
