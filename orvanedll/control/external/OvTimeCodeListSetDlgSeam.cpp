#include "control/external/OvTimeCodeListSetDlgSeam.h"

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

void install(Maker maker) { installed() = std::move(maker); }

bool isInstalled() { return bool(installed()); }

OvDialogContentBase *create(const QString &previousName)
{
    return installed() ? installed()(previousName) : nullptr;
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
