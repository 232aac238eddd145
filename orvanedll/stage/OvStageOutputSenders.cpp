#include "stage/OvStageOutputSenders.h"

namespace {

bool needsRestart(const OvStageOutputSenders::PushStream &stream)
{
    const bool wanted = stream.kind == 0 ? stream.outputKnown : stream.enabled;
    return wanted && (!stream.running || stream.failed) && stream.startPush;
}

} // namespace

int OvStageOutputSenders::refresh() const
{
    int touched = 0;
    for (const NdiSender &sender : ndiSenders()) {
        if (sender.stored != sender.applied && sender.apply) {
            sender.apply();
            ++touched;
        }
    }
    for (const PushStream &stream : pushStreams()) {
        if (needsRestart(stream)) {
            stream.startPush();
            ++touched;
        }
    }
    return touched;
}
