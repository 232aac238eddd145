#include "stage/OvStageOutputSenders.h"

namespace {

bool isWanted(const OvStageOutputSenders::PushStream &stream)
{
    return stream.kind == 0 ? stream.outputKnown : stream.enabled;
}

bool needsRestart(const OvStageOutputSenders::PushStream &stream)
{
    return isWanted(stream) && (!stream.running || stream.failed) && stream.startPush;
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
        } else if (isWanted(stream) && stream.running && stream.rebindInputs) {
            stream.rebindInputs();
        }
    }
    return touched;
}
