#pragma once
// The station network's password manager as the output editor reaches it:
// the access password of a display machine by its connection key. Until
// the remote-management subsystem installs its own, the passwords come from
// the toolkit's sealed store of connection passwords.
#include "shell/OvInstalledSeam.h"

#include <QString>

class OvPasswordManager : public OvInstalledSeam<OvPasswordManager>
{
public:
    virtual ~OvPasswordManager() = default;
    // Empty for an empty key and for a key without a password.
    virtual QString password(const QString &connectionKey) const;
    // False for an empty key and when the store keeps the earlier one.
    virtual bool setPassword(const QString &connectionKey, const QString &password);
};
