#pragma once
// Knows which long switch is running (a pre-plan opening on a stage, a batch
// file replacement, the pre-edit stage going out, a black-screen switch, a
// program switch of the program manager), from the begin and end messages on
// the bus. A guard timer makes the system idle again when an end message is
// lost. The user-operation facade runs queued pre-plan tasks only while the
// detector is idle; file items and the W6 program consult the switch type.
//
// One object for the process (Instance<OvSwitchDetector>); main thread only.
#include "singleton/Instance.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class OvSwitchDetector : public QObject, public Instance<OvSwitchDetector>
{
    Q_OBJECT
public:
    enum SwitchType { None = 0, PrePlan = 1, FileReplace = 2, Output = 3, BlackScreen = 4, ProgramSwitch = 5 };
    // The bus messages that begin and end the switches.
    enum Message {
        MsgPreplanBegin = 1701, MsgPreplanEnd = 1702,
        MsgReplaceBegin = 1293, MsgReplaceEnd = 1294,
        MsgOutputBegin = 2107, MsgOutputEnd = 2108,
        MsgBlackBegin = 2109, MsgBlackEnd = 2110,
        MsgProgramBegin = 1157, MsgProgramEnd = 1158,
    };
    static constexpr int kGuardMs = 20000;
    // Keeps subtitle windows above other windows while no switch runs.
    static const char *const kKeepSubtitleTopKey;

    bool deleteAtRelease = true;

    OvSwitchDetector();
    ~OvSwitchDetector() override;

    virtual bool isIdle() const;
    virtual int switchType() const { return m_type; }
    // Why an operation must wait, for the user; empty when no reason applies.
    static QString busyMessage(int type);

    // Whether the cut and fade controller runs a cut; the stage's controller
    // installs it (without one no cut is ever running).
    using CutProbe = std::function<bool()>;
    static void setCutProbe(CutProbe probe);

    const QTimer &guardTimer() const { return m_guard; }

signals:
    void switchTypeChanged(int type);

public slots:
    // The end message was lost: the system is idle again.
    void onTimeOut();

protected:
    void customEvent(QEvent *event) override;

private:
    void enterSwitch(int type);

    int m_type = None;
    QTimer m_guard;
};
