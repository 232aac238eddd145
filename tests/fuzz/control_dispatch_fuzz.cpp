// Fuzz target: one frame handed to the central-control protocol as the
// extractor hands it over, on a device that takes the replies, over a show
// of the target's own: an open project whose pre-plan library holds the
// main-KV group and three groups of pre-plans, the real and pre-edit
// stages, the effect type table, the real facade and project operations,
// and a power layer that only counts. The first byte picks the console
// model, whether the project counts as open and whether deleting and
// powering off are allowed, so every class and command reaches its action.
// Every reply is a whole frame of 8 to 1024 bytes that starts with 0x14,
// ends with CR LF, passes its sum and says its size in both length bytes;
// a frame whose length field is not its size gets no reply.
#include "OvFuzzQt.h"

#include "control/devices/OvCentralControlSettings.h"
#include "control/devices/OvControlDev.h"
#include "control/protocols/OvVideoProtocol.h"
#include "w2/W2ComController.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/UserCommandOpenPreplan.h"
#include "invoker/InvokerHelper.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "ovconfig/OvConfiger.h"
#include "process/OvPowerControl.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectOperations.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "support/OvEffectTables.h"
#include "support/OvFacadeTestCommands.h"
#include "support/OvListedStages.h"

#include <QApplication>
#include <QDir>
#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QTemporaryDir>

namespace {

class ReplyDevice : public OvControlDev
{
public:
    ReplyDevice() : OvControlDev(1, Serial) {}
    bool open() override { return true; }
    bool close() override { return true; }
    bool write(const char *data, qint64 length, const QByteArray &) override
    {
        replies.append(QByteArray(data, int(length)));
        return true;
    }
    void setHeartbeat(bool) override {}
    QList<QByteArray> replies;
};

class CountingPower : public OvPowerControl
{
public:
    Permission canPowerOff() override { return Permission::Allowed; }
    Permission canReboot() override { return Permission::Denied; }
    bool powerOff(QString *) override { return ++powerOffs > 0; }
    bool reboot(QString *) override { return false; }
    std::unique_ptr<OvKeepAwake> keepAwake(const QString &, const QString &, QString *) override { return nullptr; }
    int powerOffs = 0;
};

constexpr int groupCount = 3;
constexpr int preplansPerGroup = 3;

// The show every input is dispatched over; pre-plans a frame deleted and a
// project a power-off closed come back before the next input.
struct Show
{
    Show()
    {
        OvFuzz::useTemporaryHome();
        OvConfiger::setDefaultRegRoot(dir.filePath(QStringLiteral("settings")));
        InvokerHelper::initOnLoad();
        OvPowerControl::setSystem(&power);
        registry->listed = {&real, &preedit};
        registry->current = &real;
        OvStageManager::instance()->setImplementation(registry);
        OvTest::registerStandIns({1103, 1105, 1107, 302, 303, 311});
        OvVideoProtocol::services().isProjectOpen = [this] { return projectCounts && projects->isProjectOpen(); };
        OvVideoProtocol::services().realMode = [] {
            return OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
        };
        OvVideoProtocol::services().stagePlayControl = [this](bool realStages, bool play) {
            if (play)
                facade.playStages(realStages);
            else
                facade.pauseStages(realStages);
        };
        OvVideoProtocol::projectOpenTimeoutMs = 1;
        // Openings never end their switch without a player core.
        OvUserCallerImpl::taskWatchdogMs = 20;
        CmdImpl::UserCommand::OpenPreplan::loadedWaitMs = 20;
    }
    void restore()
    {
        if (!projects->isProjectOpen()) {
            QDir(dir.path()).mkpath(QStringLiteral("show"));
            projects->createProject(dir.filePath(QStringLiteral("show/Show.y4")), QString());
            groups.clear();
        }
        OvMediaGroup *root = library.groupOfType(8);
        if (!root)
            return;
        for (int g = int(groups.size()); g < groupCount; ++g)
            groups << library.createGroup(createGuid(), QStringLiteral("组%1").arg(g), 8, root, -1, false, true);
        OvMediaGroup *mainKV = root->findGroup([](OvMediaGroup *group) { return group->isReservedGroup(); }, false);
        QList<OvMediaGroup *> filled;
        for (OvMediaGroup *group : groups)
            filled << group;
        if (mainKV)
            filled << mainKV;
        for (OvMediaGroup *group : filled)
            while (group && group->childCount() < preplansPerGroup)
                library.addPrePlanItem(group, OvTest::emptyPreplanElement(QStringLiteral("预案%1").arg(group->childCount()),
                                                                          group == mainKV ? 1 : 0));
    }

    QTemporaryDir dir;
    OvTest::EffectTables effects;
    CountingPower power;
    OvMediaLibraryManager library;
    OvProjectManager *projects = OvProjectManager::instance();
    OvProjectOperations operations{projects};
    OvUserCallerImpl facade;
    OvStageItem real{CmdImpl::GlobalCtrl::RealStageGuid, QStringLiteral("Real")};
    OvStageItem preedit{CmdImpl::GlobalCtrl::PreeditStageGuid, QStringLiteral("Preedit")};
    QSharedPointer<OvListedStages> registry = QSharedPointer<OvListedStages>::create();
    QList<QPointer<OvMediaGroup>> groups;
    bool projectCounts = false;
};

Show &show()
{
    static Show *made = new Show;   // lives as long as the process
    return *made;
}

void settle()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OvFuzz::startQt<QApplication>();
    if (size < 1 || size > 2048)
        return 0;
    Show &fixture = show();
    fixture.restore();
    fixture.projectCounts = data[0] & 0x10;
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(OvCentralControlSettings::allowDeleteKey, bool(data[0] & 0x20));
    settings->setConfigValue(OvCentralControlSettings::allowPowerOffKey, bool(data[0] & 0x40));
    settings->setConfigValue(QStringLiteral("RealMode"), bool(data[0] & 0x80));
    ReplyDevice device;
    auto *protocol = new OvVideoProtocol(&device);
    device.setProtocol(protocol);
    device.setType(static_cast<COM::eDeviceType>(data[0] % 9), false);
    const QByteArray frame(reinterpret_cast<const char *>(data) + 1, int(size) - 1);
    protocol->dispatchFrame(frame, QByteArray());
    settle();
    if (!OvVideoProtocol::frameLengthMatches(frame))
        OvFuzz::require(device.replies.isEmpty());
    for (const QByteArray &reply : device.replies) {
        OvFuzz::require(reply.size() >= 8 && reply.size() <= 1024);
        OvFuzz::require(reply.startsWith('\x14') && reply.endsWith("\r\n"));
        OvFuzz::require(OvVideoProtocol::frameSumMatches(reply));
        OvFuzz::require(quint8(reply[3]) + 256 * quint8(reply[4]) == reply.size());
    }
    // The register keeps one record per device: the next run's device is new.
    W2ComController::instance()->removeDev(device.safeId());
    return 0;
}
