#pragma once
// Both sides of the access-password check for the whole program:
// - the connection passwords, what the user entered for each other station
//   (by its full key "address:identifier"), kept sealed in the setting
//   "SDNetworkConnectionPwd" (OvSealedConnectionPasswords; a value of the
//   older plain form is read once and sealed);
// - what each other station reports of its own password: only whether it
//   has one, the salt of its hash and its challenge (named data
//   "AppPassword"), never the password or anything it can be read from.
// It publishes this station's own "AppPassword" in that form, gives the
// station network the proof of the entered password for a relation, and
// builds or breaks a configured relation when a password is entered or a
// station starts or stops having one. The station that owns the password
// checks the proof (OvAccessProof).
//
// Created by a start-up hook; main thread. It is then also the program's
// store of connection passwords (OvConnectionPasswords::instance), so the
// output editor's passwords take the same way. Until then (and in suites)
// the built-in object reads and writes the sealed store alone.
#include "shell/OvInstalledSeam.h"
#include "network/link/OvNetData.h"

#include "smalldialogs/OvConnectionPasswords.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class OvPasswordManager : public QObject, public OvConnectionPasswords, public OvInstalledSeam<OvPasswordManager>
{
public:
    static constexpr const char *dataName = "AppPassword";
    static constexpr const char *settingKey = "SDNetworkConnectionPwd";

    // What a station reports of its password.
    struct Reported
    {
        bool hasPassword = false;
        QString salt;
        QByteArray challenge;
    };

    OvPasswordManager();
    ~OvPasswordManager() override;

    // The started manager: seals a legacy table, publishes this station's
    // password, answers the station network's password check and listens
    // to the bus. Installed as the seam.
    static OvPasswordManager *instance();
    void start();

    // Empty for an empty key and for a key without a password.
    QString password(const QString &connectionKey) const override;
    // False for an empty key and when the store keeps the earlier one; an
    // unchanged password writes and changes nothing.
    bool setPassword(const QString &connectionKey, const QString &password) override;
    // A report from the daemons: a non-empty text says the station has a
    // password (its salt comes with the station's own data).
    void setReportedPassword(const QString &key, const QString &password);
    void setReported(const QString &key, const Reported &reported);
    Reported reported(const QString &key) const { return m_reported.value(key); }
    // Whether a relation with the station may be asked for: it has no
    // password, or one was entered for it (the station itself checks it).
    bool isPasswordAccepted(const QString &key) const;
    // The proof of `typed` (or, when null, of the entered password) for the
    // station's own check; empty when it reported no salt and challenge.
    QByteArray proof(const OvNetData &peer, const OvNetData &own, const QString *typed = nullptr) const;
    // Asks the station whether `typed` is its password; `done` gets the
    // answer on the main thread. Without a report to prove against: false
    // at once, logged with the key only.
    void checkPassword(const QString &key, const QString &typed, std::function<void(bool)> done);
    void publishPassword();
    void updateRelation(const QString &peerKey);

    // The legacy form of the table: Base64 of a data stream of the map.
    static QMap<QString, QString> readLegacyTable(const QString &text);

protected:
    void customEvent(QEvent *event) override;

private:
    OvConnectionPasswords *store() const;
    void sealLegacyTable();
    void takeNamedData(const QString &peerKey, const QString &name, const OvDataPack &pack);

    std::unique_ptr<OvConnectionPasswords> m_ownStore;
    QMap<QString, Reported> m_reported;
    bool m_started = false;
};
