#pragma once
// The frameless main window's title bar: logo, the buttons of the top menus,
// the remote-client indicator, the unattended badge, the help and window
// buttons, and a global-lock toggle floating in its middle. It owns no menu
// contents: each click asks the menu manager for a new menu of one kind,
// shows it under the button and deletes it when it closes.
#include "menus/OvMenuEntryFunctions.h"

#include <QWidget>
#include <functional>
#include <memory>

class OvCaptionMenuFunctions;
class OvCaptionState;
class OvConfiger;
class QFrame;
class QLabel;
class QPushButton;
namespace OvUILIB { class OvToolButton; }

class OvCaptionWidget : public QWidget
{
    Q_OBJECT
public:
    // `state` and `settings` default to the shell's own and the process-wide
    // store; both must outlive the title bar.
    explicit OvCaptionWidget(QWidget *parent = nullptr, const OvCaptionState *state = nullptr,
                             OvConfiger *settings = nullptr);
    ~OvCaptionWidget() override;

    bool isMenuItemEnabled(int id) const;
    // Why the entry is disabled (a rule of the title bar or a part missing
    // from this build); empty when it is enabled.
    QString menuItemDisabledReason(int id) const;
    bool isMenuItemVisible(int id) const;
    bool isMenuItemChecked(int id) const;
    void setProjectMode(int mode);

    // The main window's command function for the File menu.
    void setMenuCommand(const OvMenuExecFunction &exec) { menuCommand = exec; }
    OvMenuEntryFunctions functionsForKind(int kind) const;

    OvUILIB::OvToolButton *globalLockButton() const { return lockButton; }
    QPushButton *menuButton(const QString &objectName) const;

Q_SIGNALS:
    void windowCloseSignal();
    void windowMaxSizeSignal();
    void windowMiniSizeSignal();
    void onMenuFunc(int id);
    void onRestoreFromMoveCaption();

public Q_SLOTS:
    void slotOnFileMenu();
    void slotOnEditMenu();
    void slotOnCanvarsMenu();
    void slotOnMultiOnlineMenu();
    void slotOnMediaMenu();
    void slotOnProgramMenu();
    void slotOnWindowMenu();
    void slotOnTimeLineMenu();
    void slotOnSettingMenu();
    void slotOnHelp();
    void slotOnTool();
    void slotOnDebug();
    void slotWindowStateChanged(int state);

protected:
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    QPushButton *addMenuButton(const char *name, const char *text, int minHeight);
    OvUILIB::OvToolButton *addWindowButton(const char *name);
    void openMenu(int kind, QPushButton *button);
    // The widgets whose place decides the lock button's.
    QList<QWidget *> lockNeighbours() const;
    void placeLockButton();
    QWidget *playPageWidget() const;
    // The work page's functions of the window (45) or time-line (49) menu.
    OvMenuEntryFunctions workPageFunctions(int firstOperation) const;

    std::unique_ptr<OvCaptionMenuFunctions> functions;
    OvConfiger *settings = nullptr;
    OvMenuExecFunction menuCommand;
    QWidget *topWindow = nullptr;
    QFrame *frame = nullptr;
    QFrame *frame_3 = nullptr;
    QLabel *label_Icon = nullptr;
    QLabel *label_test = nullptr;
    QWidget *padControlWidget = nullptr;
    QLabel *labelUnattended = nullptr;
    QPushButton *btnFileMenu = nullptr, *btnEditMenu = nullptr, *btnCanvarsMenu = nullptr,
                *btnMultiOnlineMenu = nullptr, *btnMediasMenu = nullptr, *btnProgramMenu = nullptr,
                *btnWindowMenu = nullptr, *btnTimeLineMenu = nullptr, *btnSettingMenu = nullptr,
                *btnTool = nullptr, *btnDebug = nullptr;
    OvUILIB::OvToolButton *btnHelp = nullptr, *btnMiniSize = nullptr, *btnMaxSize = nullptr,
                          *btnClose = nullptr, *lockButton = nullptr;
};
