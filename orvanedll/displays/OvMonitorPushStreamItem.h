#pragma once
// The push stream of an output: the output's composed picture (its
// simulated monitor window, or the real-stage canvases of the screens over
// it, as its NDI send takes them). Its settings name the output; an output
// that is not live is taken as none, and changing the output while it
// streams moves the pictures without a restart. It starts when a project is
// open and its settings say so, and carries the show's sound when the mixer
// plays it.
#include "displays/OvPushSreamItem.h"

#include <QPointer>
#include <QTimer>

class OvMonitorItem;
#include "dialogs/OvTipDlg.h"

class OvMonitorPushStreamItem : public OvPushSreamItem
{
public:
    explicit OvMonitorPushStreamItem(QObject *parent = nullptr);
    ~OvMonitorPushStreamItem() override;
    // How long the failure box stays up unless the operator closes it.
    static constexpr int failureBoxMs = 3000;

    // The live output the settings name, or null.
    OvMonitorItem *monitorItem() const;
    State startPush(bool inputsOnly) override;
    // The box that tells of a stream that could not start; made when a
    // project is first open, null before.
    OvTipDlg *failureBox() const { return m_failureBox; }

protected:
    void correct(st_PushStreamStru &settings) const override;
    bool followsOutput() const override { return true; }
    void onProjectOpen() override;
    void tellFailure() override;

private:
    QPointer<OvTipDlg> m_failureBox;
    QTimer m_closeTimer;
};
