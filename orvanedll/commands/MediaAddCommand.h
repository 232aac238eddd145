#pragma once
// Base of the media commands that add one item: the item made by `redo` is
// the result (null until then, and when nothing was made), and the library
// panel is told to show it (message 1612 with a list of that one item).
#include "commands/OvContentCommand.h"

class OvMediaGroup;
class OvMediaItemBase;
class OvMediaLibraryManager;

namespace CmdImpl::Media {

class MediaAddCommand : public OvContentCommand
{
public:
    using OvContentCommand::OvContentCommand;

    std::any getResult() const override { return m_result; }
    OvMediaItemBase *result() const { return m_result; }

protected:
    // Keeps the item as the result and, when there is one, shows it.
    void finish(OvMediaItemBase *item, bool show = true);
    static OvMediaLibraryManager *library();
    // The group of the GUID, or null.
    static OvMediaGroup *groupOf(const QString &guid);

private:
    OvMediaItemBase *m_result = nullptr;
};

} // namespace CmdImpl::Media
