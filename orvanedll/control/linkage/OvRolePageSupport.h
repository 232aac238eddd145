#pragma once
// What the master and control-end pages share: the IPv4 validator of their
// address field, the connection name of a typed address, the station
// discovery dialog, and the access-password test, which proves the typed
// password to the station through the station network's challenge and
// response and shows the answer in the page's tips label.
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;
class OvPasswordWidget;

namespace OvRolePageSupport {

// Only whole or unfinished dotted IPv4 addresses can be typed.
void setAddressValidator(QLineEdit *edit);
// "address:product" with the local node's product (the peer is taken to
// run the same product); empty while the network is not ready or the
// address is empty.
QString connectionNameOfAddress(const QString &address);
// The partner named by the typed address (empty for none), with its
// stored password put into the field.
QString takeTypedAddress(QLineEdit *edit, OvPasswordWidget *password);
// The station chosen in discovery: its address and stored password shown
// (without the typed-address handling), its own key given back; an empty
// id clears both fields and gives an empty name.
QString takeDiscoveredStation(const QString &id, QLineEdit *edit, OvPasswordWidget *password);
// Runs the discovery dialog of the stations of `roleMask` with the stored
// choice marked; true when it ended with OK, with the current row's id (empty
// for none) in `chosen`. Nothing while the network is not ready.
bool discoverStation(int roleMask, const QString &title, bool okOnly, QWidget *context, QString *chosen);
// The stations of `roleMask` checked in the discovery table; false when it
// was not confirmed or the network is not ready.
bool chooseStations(int roleMask, const QString &title, QWidget *context, QStringList *chosen);
// Asks the station of `key` whether `typed` is its access password and
// shows "密码验证成功!" or "密码错误!" in `tips` when the answer comes.
void testPassword(QLabel *tips, const QString &key, const QString &typed, const char *context);
void showPasswordResult(QLabel *tips, bool accepted, const char *context);

} // namespace OvRolePageSupport
