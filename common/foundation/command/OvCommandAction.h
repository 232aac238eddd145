#pragma once
// Base of every concrete command: a list of precondition closures that
// `canExecute` asks in order, and an `undo` that does nothing.
#include "command/OvCommandBase.h"

#include <functional>
#include <vector>

namespace OvCMD {

class OvCommandAction : public OvCommandBase
{
public:
    using Precondition = std::function<bool()>;

    OvCommandAction();
    explicit OvCommandAction(const OvDataPack &args);
    // Shares the pack, copies the sync-flag word and the preconditions.
    OvCommandAction(const OvCommandAction &) = default;
    OvCommandAction &operator=(const OvCommandAction &) = default;

    // True when every precondition holds; stops at the first that fails.
    bool canExecute() override;
    void undo() override;

    // Derived commands add their checks in their constructors.
    void addPrecondition(Precondition precondition);
    int preconditionCount() const { return int(m_preconditions.size()); }

private:
    std::vector<Precondition> m_preconditions;
};

} // namespace OvCMD
