#pragma once
// What the update dialogs need of the application's update manager: start a
// check (it answers with bus message 2204 when the check has ended, whatever
// the outcome) and the state of a running download. The dialog that follows
// the download sends bus message 2203 when it ends; the manager then stops.
#include <QString>

class OvUpdateService
{
public:
    virtual ~OvUpdateService();

    virtual void checkForUpdate(int flag) = 0;
    // health: 1 while the download runs without error, 0 after an error;
    // percent: 0 to 100.
    virtual void progress(int &health, int &percent) const = 0;
    // After an error: what went wrong, for the operator; empty shows the
    // network text.
    virtual QString failureText() const { return QString(); }

    static OvUpdateService *instance();
    static void setInstance(OvUpdateService *service);
};

namespace OvUpdateMessages {
constexpr int kProgressDialogEnded = 2203;
constexpr int kCheckEnded = 2204;
}
