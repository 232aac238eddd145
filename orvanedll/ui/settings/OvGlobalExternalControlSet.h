#pragma once
// The external-control page of the settings dialog: the OSC input (its
// switch and UDP port), the Art-Net DMX input (its switch and the net,
// subnet and universe it answers to), the interface both listen on and the
// senders they obey. The inputs follow a change as soon as it is written,
// without a restart. An interface or sender text that is no address is
// shown in red while it is typed (Ok is not blocked: the inputs refuse it
// and log why).
#include <QVariantMap>
#include <QWidget>

namespace OvUILIB {
class OvToolButton;
}
class QLabel;
class QLineEdit;
class QSpinBox;

class OvGlobalExternalControlSet : public QWidget
{
    Q_OBJECT
public:
    explicit OvGlobalExternalControlSet(QWidget *parent = nullptr);

    void loadParam(const QVariantMap &settings);
    // Puts each key whose control now differs from what was loaded.
    void getParam(QVariantMap &settings) const;

    // Empty, or one IPv4 or IPv6 address.
    static bool isInterfaceText(const QString &text);
    // Empty, or addresses separated by ";", "," or spaces.
    static bool isSendersText(const QString &text);

private:
    void showAddressChecks();

    QVariantMap m_settings;
    OvUILIB::OvToolButton *m_oscOn = nullptr;
    QSpinBox *m_oscPort = nullptr;
    OvUILIB::OvToolButton *m_dmxOn = nullptr;
    QSpinBox *m_dmxNet = nullptr;
    QSpinBox *m_dmxSubNet = nullptr;
    QSpinBox *m_dmxUniverse = nullptr;
    QLineEdit *m_interface = nullptr;
    QLineEdit *m_senders = nullptr;
    QLabel *m_interfaceError = nullptr;
    QLabel *m_sendersError = nullptr;
};
