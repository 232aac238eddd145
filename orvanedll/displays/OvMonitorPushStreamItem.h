#pragma once
// The push stream of an output: the output's composed picture (its
// simulated monitor window, or the real-stage canvases of the screens over
// it, as its NDI send takes them). Its settings name the output; an output
// that is not live is taken as none, and changing the output while it
// streams moves the pictures without a restart. It starts when a project is
// open and its settings say so, and carries the show's sound when the mixer
// plays it.
#include "displays/OvPushSreamItem.h"

class OvMonitorItem;

class OvMonitorPushStreamItem : public OvPushSreamItem
{
public:
    explicit OvMonitorPushStreamItem(QObject *parent = nullptr) : OvPushSreamItem(parent) {}

    // The live output the settings name, or null.
    OvMonitorItem *monitorItem() const;
    State startPush(bool inputsOnly) override;

protected:
    void correct(st_PushStreamStru &settings) const override;
    bool followsOutput() const override { return true; }
    void onProjectOpen() override;
};
