#pragma once
// Keeps a COM combo box listing the serial ports present, as the COM device
// manager sees them (the system's ports and the extra paths), and follows
// them as they come and go. A port a command or the splicer names that is
// not present stays listed, marked as missing, so that showing it neither
// picks another port nor writes one back. Entries carry the port name as
// their item data; the text of a missing one differs from its name.
#include <QObject>
#include <QPointer>
#include <QStringList>

class QComboBox;

class OvCCtrlPortList : public QObject
{
    Q_OBJECT
public:
    explicit OvCCtrlPortList(QComboBox *box);

    // The ports present now, in the device manager's order.
    static QStringList presentPorts();
    static QString missingText(const QString &port);

    // Selects the port, adding it as missing when it is not present; an
    // empty name leaves the box as it is.
    void select(const QString &port);
    // The port name of the current entry.
    QString current() const;
    // Fills the box again with the present ports, keeping the current port
    // (as missing when it went); no signal of the box is emitted.
    void refill();

private:
    QPointer<QComboBox> m_box;
};
