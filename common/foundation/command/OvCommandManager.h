#pragma once
// The one executor through which every command runs: it checks the
// preconditions, hands top-level local commands to the station network, runs
// `redo` while tracking what is executing, and keeps the commands that ask
// for it in an undo history while recording is on (it starts off).
//
// Everything here runs on the main thread and is not locked.
#include "command/OvCommandArray.h"
#include "singleton/Instance.h"

#include <functional>
#include <vector>

namespace OvCMD {

class OvCommandManager : public OvCommandArray, public Instance<OvCommandManager>
{
public:
    static constexpr int defaultHistoryDepth = 20;

    OvCommandManager();
    ~OvCommandManager() override;

    // Runs the command if its preconditions hold; true when it ran.
    bool execute(const CommandPtr &command);
    // Runs `redo` (forward) or `undo` with the command on the execution stack.
    void runCommand(const CommandPtr &command, bool forward);
    // Hands (forwarding flags, type id, deep copy of the pack) to the station
    // network when its core is loaded.
    void relayCommand(const CommandPtr &command);

    // Step the history back and forward.
    void undo() override;
    void redo() override;

    CommandPtr currentCommand() const;
    bool isExecuting() const { return !m_executionStack.empty(); }
    // Runs the action now when no command executes, else through the invoker
    // once the outermost command has ended.
    void runWhenIdle(std::function<void()> action);

    bool isLocalExecution() const override { return m_localExecution; }
    void setLocalExecution(bool on) { m_localExecution = on; }

    // The system as built never records; the switch is for editors and tests.
    void setHistoryRecording(bool on) { m_historyRecording = on; }
    bool isHistoryRecording() const { return m_historyRecording; }
    int historyDepth() const { return m_historyDepth; }
    int historyCursor() const { return m_historyCursor; }
    bool canUndo() const { return m_historyCursor > 0; }
    bool canRedo() const { return m_historyCursor < count(); }
    void clearHistory();

    // Posted commands whose turn has not come yet, oldest first.
    void post(const CommandPtr &command);
    int pendingCount() const { return int(m_pending.size()); }

private:
    void record(const CommandPtr &command);
    void runPosted(const CommandPtr &command);

    int m_historyCursor = 0;
    int m_historyDepth = defaultHistoryDepth;
    std::vector<CommandPtr> m_executionStack;
    bool m_historyRecording = false;
    bool m_localExecution = true;
    std::vector<CommandPtr> m_pending;
    std::vector<std::function<void()>> m_whenIdle;  // received and posted commands waiting for the one running
    void runIdleActions();
};

// Runs the command at once. `executed` is false when it was refused.
ExecuteResult executeCommand(const CommandPtr &command);
// Runs the command through the main-thread invoker: at once when no invoker
// action is running, else after it. A waiting command of the same type may
// absorb it instead.
void postCommand(const CommandPtr &command);
// Runs a command marked as coming from a peer; true when it ran.
bool executeRemoteCommand(const CommandPtr &command);
// Rebuilds a command a peer sent and runs it through the invoker with local
// execution off. It is marked as received and so never sent on again.
// The origin says which peer sent it; without one the sender counts as
// unproven, so commands that need a trusted sender refuse it.
void executeReceivedCommand(int typeId, const OvDataPack &pack, const CommandOrigin &origin = {});
// Runs the closure serialised with every other main-thread invoker action.
void postToMainThread(std::function<void()> action);

} // namespace OvCMD
