// The manager's configuration dialog: the page over copies of the modules,
// with the three buttons whose guardian saves.
#include "control/centralcontrol/OvCentralControlManager.h"

#include "control/centralcontrol/OvCentralCtrlWidget.h"
#include "dialogs/OvFrameDialog.h"
#include "shell/OvMainWindowAccess.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QPushButton>

namespace centraldialog_detail {
QPushButton *dialogButton(const QString &text, int width, const char *name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    // The width, or wider where a translation needs it.
    button->setFixedHeight(26);
    button->setMinimumWidth(width);
    return button;
}
} // namespace centraldialog_detail
using namespace centraldialog_detail;

void OvCentralControlManager::saveConfigPage(const CentralControl::OvCentralCtrlWidget &page)
{
    applyConfig(buildConfigJson(moduleListToJson(page.modules()), page.images()), false);
}

void OvCentralControlManager::showConfigDialog()
{
    if (m_modules.isEmpty())
        load();
    auto *page = new CentralControl::OvCentralCtrlWidget;
    const std::function<QMainWindow *()> &window = OvMainWindowAccess::shared().madeWindow;
    // 1100 x 563, as far as the screen holds it with the frame around.
    QScreen *screen = window && window() ? window()->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() - QSize(80, 160) : QSize(1100, 563);
    page->setFixedSize(qMin(1100, room.width()), qMin(563, room.height()));
    OvFrameDialog dialog(tr("中控配置"), page, window ? window() : nullptr, OvFrameDialog::NoButton,
                         OvFrameDialog::NoButton, OvFrameDialog::ResizeFlags(10), false, RECT{20, 26, 20, 10});
    QPushButton *save = dialogButton(tr("保存"), 72, "btn_save");
    QPushButton *saveAndClose = dialogButton(tr("保存并关闭"), 88, "btn_saveAndClose");
    QPushButton *close = dialogButton(tr("关闭"), 72, "btn_close");
    dialog.addButton(save, OvFrameDialog::YesRole);
    dialog.addButton(saveAndClose, OvFrameDialog::AcceptRole);
    dialog.addButton(close, OvFrameDialog::RejectRole);
    dialog.setDefaultButton(save);
    dialog.setGuardian([this, page, save, saveAndClose](QAbstractButton *clicked) {
        if (clicked != save && clicked != saveAndClose)
            return false;
        saveConfigPage(*page);
        return clicked == save;
    });
    dialog.exec();
}
