#include "command/OvCommandAction.h"

namespace OvCMD {

OvCommandAction::OvCommandAction() = default;

OvCommandAction::OvCommandAction(const OvDataPack &args)
    : OvCommandBase(args)
{
}

bool OvCommandAction::canExecute()
{
    for (const Precondition &holds : m_preconditions) {
        if (!holds || !holds())
            return false;
    }
    return true;
}

void OvCommandAction::undo()
{
}

void OvCommandAction::addPrecondition(Precondition precondition)
{
    m_preconditions.push_back(std::move(precondition));
}

} // namespace OvCMD
