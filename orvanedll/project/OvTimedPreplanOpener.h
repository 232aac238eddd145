#pragma once
// Opens the pre-plan that a timed task fired (bus message 1007, its GUID as
// text) on the real stage, or on the pre-edit stage when the station is not
// in real mode, through the user-operation facade as the pre-plan keys do,
// and then plays the current stage from the player's next start time. It is
// the one receiver of the message: however many views show pre-plans, a
// fired task opens its pre-plan once.
#include <QObject>

class OvTimedPreplanOpener : public QObject
{
    Q_OBJECT
public:
    explicit OvTimedPreplanOpener(QObject *parent = nullptr);

    // The command id that plays a stage, and the start-time slot of the
    // player it plays from.
    static constexpr int nextStartSlot = 2;

    // Opens the pre-plan of that GUID and plays the current stage; false
    // (nothing done) when the library has none.
    static bool openPreplan(const QString &guid);

private:
    static void playCurrentStage();

protected:
    void customEvent(QEvent *event) override;
};
