#include "command/OvCommandArray.h"

namespace OvCMD {

OvCommandArray::OvCommandArray() = default;

OvCommandArray::OvCommandArray(const OvDataPack &)
    : OvCommandBase()
{
}

OvCommandArray::~OvCommandArray() = default;

void OvCommandArray::redo()
{
    for (const CommandPtr &command : m_commands)
        command->redo();
}

void OvCommandArray::undo()
{
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
        (*it)->undo();
}

int OvCommandArray::type() const
{
    return arrayType;
}

bool OvCommandArray::isSame(const OvCommandBase &other) const
{
    if (!OvCommandBase::isSame(other))
        return false;
    const auto *otherArray = dynamic_cast<const OvCommandArray *>(&other);
    if (!otherArray || otherArray->m_commands.size() != m_commands.size())
        return false;
    for (size_t i = 0; i < m_commands.size(); ++i) {
        if (!m_commands[i]->isSame(*otherArray->m_commands[i]))
            return false;
    }
    return true;
}

void OvCommandArray::append(const CommandPtr &command)
{
    if (command)
        m_commands.push_back(command);
}

CommandPtr OvCommandArray::commandAt(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return m_commands[size_t(index)];
}

} // namespace OvCMD
