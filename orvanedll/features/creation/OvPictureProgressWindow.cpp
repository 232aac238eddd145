#include "features/creation/OvPictureProgressWindow.h"

#include "features/creation/OvPictureProgress.h"

#include "dialogs/OvFrameDialog.h"

#include <QApplication>
#include <QCoreApplication>

void OvPictureProgressWindow::run(const PictureOptimizeTask &task)
{
    // A program without widgets (a tool, a benchmark) works without the window.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        OvPictureProgressRunner::run(task);
        return;
    }
    auto *body = new OvPictureProgress;
    OvFrameDialog frame(QCoreApplication::translate("OvPictureProgress", "素材优化"), body,
                        OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel),
                        QApplication::activeWindow());
    PictureOptimizeTask copy = task;
    body->setParam(&copy);
    if (!body->isFinished())
        frame.exec();
}

namespace PictureProgressInstallation {

struct Installation
{
    Installation() { OvPictureProgressRunner::install(&window); }
    ~Installation() { OvPictureProgressRunner::install(nullptr); }
    OvPictureProgressWindow window;
};

const Installation installation;

} // namespace PictureProgressInstallation
