#pragma once
// Several commands run as one: redo in list order, undo in reverse order.
#include "command/OvCommandBase.h"

#include <vector>

namespace OvCMD {

class OvCommandArray : public OvCommandBase
{
public:
    static constexpr int arrayType = -2;

    // The array's own argument pack is a new empty pack whatever is passed.
    OvCommandArray();
    explicit OvCommandArray(const OvDataPack &args);
    ~OvCommandArray() override;

    void redo() override;
    void undo() override;
    int type() const override;
    bool isSame(const OvCommandBase &other) const override;

    void append(const CommandPtr &command);
    int count() const { return int(m_commands.size()); }
    CommandPtr commandAt(int index) const;

protected:
    std::vector<CommandPtr> m_commands;
};

} // namespace OvCMD
