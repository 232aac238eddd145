#pragma once
// What every settings page builds its form from and returns its changes
// with: the toolkit's check buttons, grey notes, titled groups, rows, and the
// rule that a key goes into the returned map only when the control's value
// differs from the loaded one (read as the control's type).
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>

namespace OvUILIB {
class OvToolButton;
}
class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QStackedWidget;
class QWidget;

namespace OvSettingsForm {

// Station roles as the station network gives them.
constexpr int backupRole = 4;
constexpr int slaveRole = 8;
constexpr int displayRole = 16;

OvUILIB::OvToolButton *checkButton(QWidget *parent, const char *objectName, const QString &text);
OvUILIB::OvToolButton *radioButton(QWidget *parent, const char *objectName, const QString &text);
QLabel *label(QWidget *parent, const QString &text, int width = 0);
QLabel *greyNote(QWidget *parent, const QString &text);
// The picture strip of the pages' delete-row buttons.
QString deletePicture();
// A group with a vertical layout, added to `into`.
QGroupBox *group(QBoxLayout *into, QWidget *parent, const char *objectName, const QString &title);
// A row (a frame with a horizontal layout) added to `into`; the frame's
// layout is returned, widgets are stretched to the left.
QHBoxLayout *row(QBoxLayout *into, QWidget *parent, const char *objectName = nullptr);
// A row holding `widgets` from the left, the rest of it empty.
QHBoxLayout *row(QBoxLayout *into, QWidget *parent, std::initializer_list<QWidget *> widgets,
                 const char *objectName = nullptr);

// The frame of a settings dialog body: the page list `listWidget` in a
// column 160 pixels wide on the left, the page stack `stackedWidget` on the
// right, `spacing` apart (-1: the style's spacing).
void pageListForm(QWidget *body, int spacing, QListWidget **list, QStackedWidget **stack);

// Puts `value` under `key` when it differs from the loaded value read as the
// same type (a missing key reads as false, 0 or empty text).
void putIfChanged(QVariantMap &out, const QVariantMap &loaded, const QString &key, const QVariant &value);
// The loaded value unwrapped from a nested variant.
QVariant plain(const QVariant &value);
// A list setting as a page's line edit shows it: its entries joined by ";"
// (a text setting as it is).
QString listText(const QVariant &value);

} // namespace OvSettingsForm
