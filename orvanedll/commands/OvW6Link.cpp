#include "commands/OvW6Link.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/MonitorW6CardPortModify.h"
#include "programs/W6ProgramItem.h"
#include "shell/OvLogMsgManage.h"
#include "shell/OvStartupHooks.h"
#include "shell/OvW6Device.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "w6/W6CardsManager.h"
#include "w6/W6Manager.h"

#include "command/OvCommandManager.h"

namespace {

// The main window's connection goes to whatever device the manager has;
// without one the log says why nothing connects.
class W6ConnectionLink : public OvW6Device
{
public:
    void openSerial(int portNumber, int baudRate) override
    {
        if (IW6Func *device = deviceOrWhyNot())
            device->connectSerial(portNumber, baudRate);
    }
    void openNetwork(const Address &target, const Address &local, int port) override
    {
        if (IW6Func *device = deviceOrWhyNot())
            device->connectNetwork(target.data(), local.data(), port);
    }

private:
    static IW6Func *deviceOrWhyNot()
    {
        W6Manager *manager = W6Manager::instance();
        if (!manager->device())
            W6Manager::log(QStringLiteral("W6Manager: no connection opened: ") + manager->unavailableReason());
        return manager->device();
    }
};

void writeW6Stages()
{
    for (const QString &id : {CmdImpl::GlobalCtrl::W6RealStageGuid, CmdImpl::GlobalCtrl::W6PreviewStageGuid}) {
        OvStageItem *stage = OvStageManager::instance()->stage(id);
        if (auto *program = stage ? dynamic_cast<W6ProgramItem *>(stage->currentProgram()) : nullptr)
            program->write2W6();
    }
}

} // namespace

void OvW6Link::link()
{
    W6Manager::installLogSink([](int source, const QString &text) {
        if (OvLogMsgManage *log = OvLogMsgManage::instance())
            log->addMessage(2, source, text);
    });
    W6Manager::installStageWriter(&writeW6Stages);
    W6CardsManager::installPortCommandRunner([](const std::shared_ptr<st_W6Port> &port, int kind, bool commit) {
        OvCMD::executeCommand(std::make_shared<CmdImpl::Monitor::W6CardPortModify>(port, kind, commit));
    });
    static W6ConnectionLink connection;
    OvW6Device::install(&connection);
    W6Manager::instance();
}

namespace {
const bool w6Hook = earlySingletonHooks().add(OvEarlySingleton::MonitorManager, &OvW6Link::link);
} // namespace
