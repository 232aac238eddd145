#pragma once
// The cloud-platform page of the settings dialog: the platform's address,
// this station's serial number on it, the folders the platform's media may
// come from and the hosts besides the platform's own that the output may be
// pushed to (";"-separated), all read from the settings store. The
// address is checked as the link takes it (a host name or address, an
// optional port and "ws://" or "wss://") while it is typed; a bad one is
// shown in red (Ok is not blocked).
#include <QVariantMap>
#include <QWidget>

class QLabel;
class QLineEdit;

class OvGlobalCloudPlatformSet : public QWidget
{
    Q_OBJECT
public:
    static const QString noSerial;

    explicit OvGlobalCloudPlatformSet(QWidget *parent = nullptr);

    void getParam(QVariantMap &settings);
    void validateAddress(const QString &text);

    // Labels of letters, digits and inner hyphens joined by dots, 3 to 255
    // characters in all.
    static bool isAddress(const QString &text);
    // What the link takes: such a host or an IP address, with an optional
    // port and an optional "ws://" or "wss://", and nothing else.
    static bool isLinkAddress(const QString &text);
    // A fresh serial: 16 hexadecimal characters of a new GUID.
    static QString newSerial();

private:
    QLineEdit *lineEdit_address = nullptr;
    QLineEdit *lineEdit_SN = nullptr;
    QLineEdit *lineEdit_mediaRoots = nullptr;
    QLineEdit *lineEdit_pushHosts = nullptr;
    QLabel *label_error = nullptr;
};
