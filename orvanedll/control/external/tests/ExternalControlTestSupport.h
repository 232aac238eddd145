#pragma once
// What the external-control suites share: settings in a temporary folder, an
// open project with a media library holding one pre-plan group of pre-plans,
// the real and pre-edit stages registered with the stage manager, the real
// user-operation facade whose posted commands are written down in words, and
// helpers that build OSC datagrams and Art-Net packets by hand.
#include "control/external/OvExternalControlSettings.h"

#include "commands/GlobalCtrlBlackScreenBegin.h"
#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlLock.h"
#include "commands/GlobalCtrlSetMute.h"
#include "commands/GlobalCtrlSetVolume.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/UserCommandBlackSwitch.h"
#include "commands/UserCommandOpenPreplan.h"
#include "commands/UserCommandStagePlayControl.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvSwitchDetector.h"
#include "project/OvProjectManager.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandAction.h"
#include "command/OvCommandFactory.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "smalldialogs/OvLockPassword.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvFacadeTestCommands.h"
#include "support/OvListedStages.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace ExternalControlTest {

// What a posted command asks, in words.
inline QString describe(const OvCMD::CommandPtr &command)
{
    using namespace CmdImpl::GlobalCtrl;
    if (auto black = std::dynamic_pointer_cast<BlackScreenBegin>(command))
        return QStringLiteral("black %1").arg(black->black());
    if (std::dynamic_pointer_cast<CmdImpl::UserCommand::BlackSwitch>(command))
        return QStringLiteral("black switch");
    if (std::dynamic_pointer_cast<SetMute>(command))
        return QStringLiteral("mute");
    const QString common = OvTest::describeCommonCommand(command);
    return common.isEmpty() ? QStringLiteral("type %1").arg(command->type()) : common;
}

class Fixture : public ::testing::Test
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
        OvExternalControlSettings::registerIn(settings());
        for (const char *key : {"RT_Locked", "RealMode", "Volume", "RT_BlackOutput", "OrvanePassword",
                                "ExternalControlAllowedSenders", "ExternalControlBindAddress", "OSCInEnable",
                                "DMXEnable", "DMXNet", "DMXSubNet", "DMXUniverse"})
            settings()->removeConfigValue(QString::fromLatin1(key));
        settings()->setConfigValue(QStringLiteral("RT_AutoTesting"), true);
        settings()->setConfigValue(QStringLiteral("RealMode"), true);
        standIns = OvTest::registerStandIns({1103, 1105, 1107, 302, 303, 311});
        // A pre-plan opening without a player core never ends its switch,
        // and its programs never load.
        OvUserCallerImpl::taskWatchdogMs = 300;
        CmdImpl::UserCommand::OpenPreplan::loadedWaitMs = 200;
        facade = std::make_unique<OvUserCallerImpl>();
        facade->setPostObserver([this](const OvCMD::CommandPtr &command) { posted << describe(command); });
        idleSwitches();
        registry->listed = {&real, &preedit};
        registry->current = &real;
        OvStageManager::instance()->setImplementation(registry);
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("show")));
        projects.createProject(dir.filePath(QStringLiteral("show/Project.y4")), QString());
        ASSERT_TRUE(projects.isProjectOpen());
        prePlanRoot = library.groupOfType(8);
        if (!prePlanRoot)
            prePlanRoot = library.createGroup(createGuid(), QStringLiteral("预案"), 8, nullptr, -1, false, true);
        group = library.createGroup(createGuid(), QStringLiteral("演出"), 8, prePlanRoot, -1, false, true);
    }
    void TearDown() override
    {
        projects.closeProject();
        OvStageManager::instance()->setImplementation({});
        facade.reset();
        OvUserCallerImpl::taskWatchdogMs = 20000;
        CmdImpl::UserCommand::OpenPreplan::loadedWaitMs = 10000;
        for (int id : standIns)
            OvCMD::unregisterCommandBuilder(id);
        settings()->removeConfigValue(QStringLiteral("RT_AutoTesting"));
        settings()->removeConfigValue(QStringLiteral("OrvanePassword"));
    }
    static OvConfiger *settings() { return OvConfiger::instance(); }
    static void idleSwitches() { OvTest::idleSwitches(); }
    // A pre-plan with an empty program in the group.
    OvPrePlanMediaItem *addPreplan(const QString &name, OvMediaGroup *into = nullptr)
    {
        return dynamic_cast<OvPrePlanMediaItem *>(
            library.addPrePlanItem(into ? into : group, OvTest::emptyPreplanElement(name)));
    }
    // The posted commands so far, then forgets them.
    QStringList takePosted()
    {
        QStringList taken = posted;
        posted.clear();
        return taken;
    }
    // Locks editing behind a password, then sends an unlock twice through
    // `unlock`; inside the prompt `whilePrompted` sends more input, then the
    // prompt is cancelled. What the prompts saw.
    struct Prompted
    {
        int prompts = 0;
        bool busyInside = false;
        bool busyAfterSending = false;
        bool settled = false;
        int timedOut = 0;
    };
    Prompted cancelPromptedUnlock(const std::function<bool()> &busy, const std::function<void()> &unlock,
                                  const std::function<void()> &whilePrompted)
    {
        settings()->setConfigValue(QStringLiteral("RT_Locked"), true);
        OvLockPassword::set(*settings(), QStringLiteral("s3cret"));
        Prompted seen;
        OvDialogAutoAnswer answers;
        answers.setTimeout(5000);
        answers.run([&](QWidget *dialog) {
            ++seen.prompts;
            seen.busyInside = busy();
            whilePrompted();
            turn();
            OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
        });
        unlock();
        unlock();
        seen.busyAfterSending = busy();
        seen.settled = OvTest::turnEventsUntil([&] { return seen.prompts > 0 && !busy(); }, 5000);
        turn();
        seen.timedOut = answers.timedOut();
        return seen;
    }
    static void turn(int times = 20)
    {
        for (int index = 0; index < times; ++index)
            QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    OvMediaLibraryManager library;
    OvProjectManager &projects = *OvProjectManager::instance();
    OvMediaGroup *prePlanRoot = nullptr;
    OvMediaGroup *group = nullptr;
    OvStageItem real{CmdImpl::GlobalCtrl::RealStageGuid, QStringLiteral("Real")};
    OvStageItem preedit{CmdImpl::GlobalCtrl::PreeditStageGuid, QStringLiteral("Preedit")};
    QSharedPointer<OvListedStages> registry = QSharedPointer<OvListedStages>::create();
    std::unique_ptr<OvUserCallerImpl> facade;
    QStringList posted;
    std::set<int> standIns;
};

// OSC datagrams by hand.
inline QByteArray oscText(const QByteArray &text)
{
    QByteArray padded = text;
    padded.append('\0');
    while (padded.size() % 4)
        padded.append('\0');
    return padded;
}
inline QByteArray oscInt(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}
inline QByteArray oscFloat(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return oscInt(qint32(bits));
}
inline QByteArray oscMessage(const QByteArray &address, const QByteArray &tags, const QByteArray &arguments)
{
    return oscText(address) + oscText(tags) + arguments;
}

// An Art-Net packet by hand: identifier, opcode, version, SubUni, Net,
// length (as given, or the data's), levels.
inline QByteArray artNet(quint16 opcode, int subUni = 0, int net = 0, const QByteArray &levels = {},
                         int length = -1)
{
    QByteArray packet("Art-Net", 8);
    packet.append(char(opcode & 0xFF)).append(char(opcode >> 8));
    packet.append(char(0)).append(char(14)).append(char(0)).append(char(0));
    packet.append(char(subUni)).append(char(net));
    const int said = length < 0 ? levels.size() : length;
    packet.append(char(said >> 8)).append(char(said & 0xFF));
    return packet + levels;
}

} // namespace ExternalControlTest
