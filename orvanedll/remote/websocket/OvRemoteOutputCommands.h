#pragma once
// The remote commands of the outputs and modes: the black output, the
// pre-edit stage to the output and the output back to the pre-edit stage,
// the work mode, the project sync to the peer stations, the splicer's user
// mode and the open project's name. Changes go through the user-operation
// facade; each operation returns the reply text.
#include <QJsonObject>
#include <QList>
#include <QString>

class OvOfficeMedia;

class OvRemoteOutputCommands
{
public:
    // The bus message the splicer protocol recalls a user mode on.
    enum { UserModeRecall = 1010 };
    enum BlackReply { BlackScreen, UpdateBlackScreen };

    // NextPage (previous false) and PrevPage.
    static QString turnPages(bool previous, const QJsonObject &request, const QString &id);
    static QString blackScreen(BlackReply form, const QJsonObject &request, const QString &id);
    static QString getBlackScreen(const QString &id);
    static QString copyOutputToEdit(const QString &id);
    static QString outputToEchoWindow(const QString &id);
    static QString getPretidingMode(const QString &id);
    static QString pretidingModeChanged(const QJsonObject &request, const QString &id);
    static QString updateStateChanged(const QString &id);
    static QString getUserMode(const QString &id);
    static QString updateUserMode(const QJsonObject &request, const QString &id);
    static QString projectInfo(const QString &id);

    // The number a serial port name ends in ("COM12" 12, "/dev/ttyUSB3" 3),
    // 0 when it ends in none.
    static int portNumber(const QString &portName);

private:
    // The office documents the request pages, each once, in the order their
    // files are first met.
    static QList<OvOfficeMedia *> documentsToPage(const QJsonObject &params);
};
