#pragma once
// The small pieces the central-control panels and page build their forms
// from: the add button with its icon, the toolkit's radio button, a named
// label, the IPv4 pattern of the address fields and a context-menu action
// that also works as the view's shortcut.
#include <QKeySequence>
#include <QString>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;
namespace OvUILIB {
class OvToolButton;
}

namespace CentralControl {
namespace FormParts {

extern const QString addIcon;
// A dotted IPv4 address, each part 0 to 255.
extern const QString ipv4Pattern;
// Group boxes framed in #666666 with their titles 20 px from the left.
extern const QString groupBoxLook;

QPushButton *addButton(const QString &text, QWidget *parent, const char *name);
OvUILIB::OvToolButton *radio(const QString &text, QWidget *parent, const char *name);
// The two buttons side by side, left-aligned.
QHBoxLayout *buttonRow(QPushButton *first, QPushButton *second);
QLabel *label(const QString &text, QWidget *parent, const char *name);
// Added to the menu (when there is one) and to the view, with a shortcut
// that works while the view has the focus.
QAction *viewAction(QMenu *menu, QWidget *view, const QString &text, const QKeySequence &keys);

} // namespace FormParts
} // namespace CentralControl
