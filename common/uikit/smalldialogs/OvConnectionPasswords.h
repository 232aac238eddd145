#pragma once
// The access passwords of the station connections, by connection key. They
// are handed on to peers, so they are kept sealed (OvSecretBox), never in
// plain text: the setting "SDNetworkConnectionPwd" holds the table of sealed
// texts and is marked secret, so it is left out of listings and logs. The
// station network's password manager uses this store; the device password
// cell reads and writes through it.
#include <QString>

class OvConfiger;
class OvSecretBox;

class OvConnectionPasswords
{
public:
    virtual ~OvConnectionPasswords();
    virtual QString password(const QString &connectionKey) const = 0;
    // False when the password could not be stored (the stored one stays).
    virtual bool setPassword(const QString &connectionKey, const QString &password) = 0;

    // The process-wide store; null until the application installs one.
    static OvConnectionPasswords *instance();
    static void setInstance(OvConnectionPasswords *store);
};

class OvSealedConnectionPasswords : public OvConnectionPasswords
{
public:
    // The key file defaults to "connection.key" in the settings folder.
    explicit OvSealedConnectionPasswords(OvConfiger &settings, const QString &keyFile = QString());
    ~OvSealedConnectionPasswords() override;

    QString password(const QString &connectionKey) const override;
    // Every write also seals again the texts of the earlier form it finds.
    bool setPassword(const QString &connectionKey, const QString &password) override;

    static const char *settingKey() { return "SDNetworkConnectionPwd"; }

private:
    OvConfiger &settings;
    OvSecretBox *box;
};
