#include "commands/AudioPlayCommand.h"

namespace CmdImpl::AudioPlay {

int AudioPlayCommand::indexOf(const QList<AudioPlayItem__> &list, const QString &guid)
{
    for (int index = 0; index < list.size(); ++index)
        if (list.at(index).guid == guid)
            return index;
    return -1;
}

} // namespace CmdImpl::AudioPlay
