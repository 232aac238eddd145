#pragma once
// What a stage cut asks of the outputs' senders: the NDI send settings of
// each output and the push streams of the output (kind 0) and of the real
// stage (kinds 1 and 2). The displays and streaming areas install the real
// answer; until then there are no senders and a cut refreshes nothing.
//
// A refresh touches only what needs it: a push stream is restarted when it
// is not running or has failed, a running one only takes the pictures of
// what now shows (it is never cut off from its viewers), NDI settings are
// applied again only when they changed.
#include "shell/OvInstalledSeam.h"

#include <QByteArray>
#include <QList>

#include <functional>

class OvStageOutputSenders : public OvInstalledSeam<OvStageOutputSenders>
{
public:
    struct PushStream
    {
        int kind = 0;             // 0 output, 1 and 2 real stage
        bool enabled = false;     // kinds 1 and 2: the settings' enable flag
        bool outputKnown = false; // kind 0: its output is one of the output manager's
        bool running = false;
        bool failed = false;
        std::function<void()> startPush;
        // Feeds a running stream the pictures of what shows now.
        std::function<void()> rebindInputs;
    };
    struct NdiSender
    {
        QByteArray stored;        // the output's stored send settings
        QByteArray applied;       // those last applied to its sender
        std::function<void()> apply;
    };

    static OvStageOutputSenders *instance() { return shared(); }
    virtual ~OvStageOutputSenders() = default;

    // The first push stream of each kind that exists.
    virtual QList<PushStream> pushStreams() const { return {}; }
    virtual QList<NdiSender> ndiSenders() const { return {}; }

    // Re-applies changed NDI settings, restarts the push streams that need
    // it and feeds the running ones anew; returns how many senders it
    // restarted or re-applied.
    int refresh() const;
};
