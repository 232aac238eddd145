#include "control/external/OvTimeCodeListSetDlgSeam.h"

#include "shell/OvShellExtensions.h"

#include "dialogs/OvDialogContentBase.h"

#include <QAction>
#include <QCoreApplication>

namespace OvTimeCodeListSetDlgSeam {

namespace Installed {
Maker &installed()
{
    static Maker maker;
    return maker;
}
} // namespace Installed

using Installed::installed;

// The dialogs' area registers the body under its class name; a maker
// installed here comes first.
const QString registeredBody = QStringLiteral("OvTimeCodeListSetDlg");

void install(Maker maker) { installed() = std::move(maker); }

bool isInstalled() { return bool(installed()) || OvShellExtensions::shared().hasContent(registeredBody); }

OvDialogContentBase *create(const QString &previousName)
{
    if (installed())
        return installed()(previousName);
    QWidget *made = OvShellExtensions::shared().createContent(registeredBody, nullptr);
    auto *body = qobject_cast<OvDialogContentBase *>(made);
    if (!body) {
        delete made;
        return nullptr;
    }
    QMetaObject::invokeMethod(body, "setPreviousName", Q_ARG(QString, previousName));
    return body;
}

QString missingText()
{
    return QCoreApplication::translate("OvTimecodeWidget", "时间序列码对话框 (OvTimeCodeListSetDlg) 尚未提供");
}

void enableEntry(QAction *action)
{
    const bool ready = isInstalled();
    action->setEnabled(ready);
    action->setToolTip(ready ? QString() : missingText());
}

} // namespace OvTimeCodeListSetDlgSeam
