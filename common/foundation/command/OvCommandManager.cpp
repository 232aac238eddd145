#include "command/OvCommandManager.h"

#include "command/OvCommandFactory.h"
#include "command/OvStationNetwork.h"
#include "invoker/InvokerHelper.h"
#include "logging/OvLogging.h"

#include <algorithm>

namespace OvCMD {

namespace {

// Keeps the execution stack right even when a command's redo throws.
class ExecutionStackEntry
{
public:
    ExecutionStackEntry(std::vector<CommandPtr> &stack, const CommandPtr &command)
        : m_stack(stack)
    {
        m_stack.push_back(command);
    }
    ~ExecutionStackEntry() { m_stack.pop_back(); }

private:
    std::vector<CommandPtr> &m_stack;
};

// Local execution is off exactly while a received command runs.
class ReceivedExecutionScope
{
public:
    explicit ReceivedExecutionScope(OvCommandManager &manager)
        : m_manager(manager)
        , m_previous(manager.isLocalExecution())
    {
        m_manager.setLocalExecution(false);
    }
    ~ReceivedExecutionScope() { m_manager.setLocalExecution(m_previous); }

private:
    OvCommandManager &m_manager;
    bool m_previous;
};

} // namespace

OvCommandManager::OvCommandManager() = default;

OvCommandManager::~OvCommandManager() = default;

bool OvCommandManager::execute(const CommandPtr &command)
{
    if (!command)
        return false;
    if (!command->hasArgs()) {
        qCDebug(lcOrvane) << "Command" << command->type() << "refused: it has no argument pack";
        return false;
    }
    if (!command->canExecute()) {
        qCDebug(lcOrvane) << "Command" << command->type() << "refused: a precondition failed";
        return false;
    }

    if (command->isFromPeer()) {
        OvStationNetwork *network = OvStationNetwork::current();
        if (network->localRole() == ControlEndRole) {
            runCommand(command, true);
        } else if (network->peerCommandsAccepted()) {
            if (!command->isReceived())
                relayCommand(command);
            runCommand(command, true);
        } else {
            qCDebug(lcOrvane) << "Command" << command->type() << "refused: peer commands are not accepted here";
            return false;
        }
    } else {
        // Only a top-level command goes to the network, and before it runs
        // here; commands it starts from its redo are its own business.
        if (!isExecuting() && !command->isReceived())
            relayCommand(command);
        else if (isExecuting())
            qCDebug(lcOrvane) << "Command" << command->type() << "runs inside command"
                              << m_executionStack.back()->type() << "and is not sent to the peers";
        runCommand(command, true);
    }

    if (m_historyRecording && command->hasAttribute(KeepInHistory))
        record(command);
    return true;
}

void OvCommandManager::runCommand(const CommandPtr &command, bool forward)
{
    if (!command)
        return;
    {
        ExecutionStackEntry entry(m_executionStack, command);
        if (forward)
            command->redo();
        else
            command->undo();
    }
    if (!isExecuting())
        runIdleActions();
}

void OvCommandManager::runWhenIdle(std::function<void()> action)
{
    if (!isExecuting()) {
        action();
        return;
    }
    m_whenIdle.push_back(std::move(action));
}

void OvCommandManager::runIdleActions()
{
    // Each in the invoker's order, after whatever action runs now.
    std::vector<std::function<void()>> waiting;
    waiting.swap(m_whenIdle);
    for (std::function<void()> &action : waiting)
        postToMainThread(std::move(action));
}

void OvCommandManager::relayCommand(const CommandPtr &command)
{
    OvStationNetwork *network = OvStationNetwork::current();
    if (!command || !network->hasCore())
        return;
    // The network hands it to its own thread: a deep copy unless the
    // command's pack is fixed.
    network->sendCommandToPeers(command->syncFlags(), command->type(), command->packForPeers());
}

void OvCommandManager::record(const CommandPtr &command)
{
    // A new command discards what could have been redone.
    m_commands.erase(m_commands.begin() + m_historyCursor, m_commands.end());
    m_commands.push_back(command);
    if (count() > m_historyDepth)
        m_commands.erase(m_commands.begin());
    m_historyCursor = count();
}

void OvCommandManager::undo()
{
    if (m_historyCursor <= 0)
        return;
    const CommandPtr entry = m_commands[size_t(m_historyCursor - 1)];
    runCommand(entry, false);
    --m_historyCursor;
}

void OvCommandManager::redo()
{
    if (m_historyCursor >= count())
        return;
    const CommandPtr entry = m_commands[size_t(m_historyCursor)];
    runCommand(entry, true);
    ++m_historyCursor;
}

CommandPtr OvCommandManager::currentCommand() const
{
    return m_executionStack.empty() ? CommandPtr() : m_executionStack.front();
}

void OvCommandManager::clearHistory()
{
    m_commands.clear();
    m_historyCursor = 0;
}

void OvCommandManager::post(const CommandPtr &command)
{
    if (!command)
        return;
    // Only the last waiting command is asked, so a command of another type
    // posted in between ends the merging.
    if (!m_pending.empty()) {
        const CommandPtr &waiting = m_pending.back();
        if (waiting->type() == command->type() && waiting->mergeWith(command))
            return;
    }
    m_pending.push_back(command);
    postToMainThread([this, command] { runPosted(command); });
}

void OvCommandManager::runPosted(const CommandPtr &command)
{
    // A command that turns the event loop while it runs (a lock-step wait)
    // lets posted commands reach here: they run after it, not inside it.
    if (isExecuting()) {
        runWhenIdle([this, command] { runPosted(command); });
        return;
    }
    const auto found = std::find(m_pending.begin(), m_pending.end(), command);
    if (found != m_pending.end())
        m_pending.erase(found);
    executeCommand(command);
}

ExecuteResult executeCommand(const CommandPtr &command)
{
    ExecuteResult outcome;
    if (!command)
        return outcome;
    outcome.executed = OvCommandManager::instance()->execute(command);
    // A command that did not run still answers what its class gives before running.
    outcome.result = command->getResult();
    return outcome;
}

void postCommand(const CommandPtr &command)
{
    OvCommandManager::instance()->post(command);
}

bool executeRemoteCommand(const CommandPtr &command)
{
    if (!command)
        return false;
    command->setFromPeer(true);
    return OvCommandManager::instance()->execute(command);
}

namespace {

// A received command runs serialised with the invoker's actions and with the
// command executing now: one that arrives while a command's redo waits runs
// after that command, so a lock-step wait never nests another redo.
void runReceived(const CommandPtr &command)
{
    OvCommandManager *manager = OvCommandManager::instance();
    if (manager->isExecuting()) {
        manager->runWhenIdle([command] { runReceived(command); });
        return;
    }
    ReceivedExecutionScope scope(*manager);
    manager->execute(command);
}

} // namespace

void executeReceivedCommand(int typeId, const OvDataPack &pack, const CommandOrigin &origin)
{
    const CommandPtr command = createCommand(typeId, pack);
    if (!command) {
        qCDebug(lcOrvane) << "Received command of unknown type" << typeId << "dropped";
        return;
    }
    command->setFromPeer(true);
    command->setReceived(true);
    command->setOrigin(origin);
    postToMainThread([command] { runReceived(command); });
}

void postToMainThread(std::function<void()> action)
{
    InvokerHelper::instance()->executeAction(std::move(action));
}

} // namespace OvCMD
