// Fuzz target: a project main file from outside (a file the user opens, a
// copy from another machine), read, checked against its layout version and
// upgraded to the current layout. Any bytes give a refusal (its message box
// is closed at once) or a project whose children are the current layout's,
// in their order and under their names; never a crash.
#include "OvFuzzQt.h"

#include "project/OvProjectParts.h"
#include "project/OvProjectUpgrade.h"

#include "ovconfig/OvConfiger.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include <cstddef>
#include <cstdint>

namespace {

// Refusals show modal boxes: each is closed as soon as it shows.
class CloseDialogs : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QDialog *>(watched))
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
        return false;
    }
};

QString projectFile()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("Project.y4"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::useTemporaryHome();
    OvFuzz::startQt<QApplication>();
    qApp->installEventFilter(new CloseDialogs);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_AutoTesting"), true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QFile file(projectFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    const std::shared_ptr<OvProjectData> project = OvProjectUpgrade::instance()->checkAndUpgrade(projectFile());
    if (!project)
        return 0;
    const QStringList &names = OvProjectParts::childNames();
    OvFuzz::require(project->pack.childCount() == names.size());
    for (int i = 0; i < names.size(); ++i)
        OvFuzz::require(project->pack.childAt(i).name() == names.at(i));
    return 0;
}
