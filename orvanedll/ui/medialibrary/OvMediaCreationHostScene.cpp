#include "ui/medialibrary/OvMediaCreationHostScene.h"

#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvHostSceneSteps.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"

#include "commands/MediaAddGroup.h"
#include "features/creation/OvAddCaptureMediaDlg.h"
#include "features/creation/OvAddHttpMediaDlg.h"
#include "features/creation/OvAddSpoutWidget.h"
#include "features/creation/OvCaptureSourceLists.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"
#include "programs/OvProgramFileItem.h"

#include "command/OvCommandManager.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "shell/OvHostCommandWait.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTableWidget>

namespace OvMediaCreationHostScene {

using namespace OvHostSceneSteps;

const QString tabName = QStringLiteral("创建场景");

QString makeTab(OvMediaLibWidget *panel)
{
    const QString tabId = createGuid();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddGroup>(tabId, tabName, 32, QString(), -1, false, true));
    if (!OvSafeObject::castGet<OvMediaGroup>(tabId))
        return QStringLiteral("no library");
    panel->form()->groupNavi->selectTabByName(tabName);
    return QStringLiteral("tab=1");
}

QList<OvMediaItemBase *> itemsOfType(int type)
{
    return OvMediaManager::instance()->mediaItemsOfType(type);
}

// The item of the kind the entry added, once its command has made it.
OvMediaItemBase *addedItem(int type, const QList<OvMediaItemBase *> &before)
{
    OvMediaItemBase *added = nullptr;
    waitForHostState(
        [&] {
            for (OvMediaItemBase *item : itemsOfType(type))
                if (!before.contains(item))
                    added = item;
            return added != nullptr;
        },
        15000);
    return added;
}

void typeInto(QWidget *field, const QString &text)
{
    clickOn(field);
    xdo({"key", "ctrl+a"});
    xdo({"type", "--delay", "20", text});
}

// The first steps of every page: placed, still, shot.
void addShotSteps(Steps &steps, QWidget *dialog, const QString &shot)
{
    addSettledStep(steps, dialog);
    addPauseStep(steps, 4);
    addSettledStep(steps, dialog);
    steps.addAction([=] { shoot(dialog, shot); });
}

QString played(OvMediaItemBase *item, const QString &program)
{
    if (!item)
        return QStringLiteral("added=0");
    QString why;
    OvProgramFileItem *file = placeOnStage(item, program, &why);
    if (!file)
        return QStringLiteral("added=1 ") + why;
    // The core tells the item its picture's size once it has opened.
    waitForHostState([item] { return item->initState() == IS_Ready; }, 15000);
    turnHostEventsFor(1500);
    return QStringLiteral("added=1 playing=1 size=%1x%2").arg(item->record()->width).arg(item->record()->height);
}

QString addStream(OvMediaLibWidget *panel, const QString &shot, const QString &address)
{
    const QList<OvMediaItemBase *> before = itemsOfType(MT_Http);
    QString typed;
    const bool operated = runDialog(
        [panel] { panel->menuExec(1375); },
        [](QWidget *top) { return top->findChild<OvAddHttpMediaDlg *>() != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("urlEdit"));
            addShotSteps(steps, dialog, shot);
            steps.addAction([=] { typeInto(edit, address); });
            addPauseStep(steps, 3);
            steps.addAction([=, &typed] { typed = edit->text(); });
            addOkStep(steps, dialog, true);
        });
    OvMediaItemBase *item = addedItem(MT_Http, before);
    return QStringLiteral("operated=%1 typed=[%2] path=[%3] %4")
        .arg(operated ? 1 : 0)
        .arg(typed, item ? item->path() : QString(), played(item, QStringLiteral("Stream")));
}

// The colour at the centre of the frame the core holds of the placed item.
QString centreColour(OvMediaItemBase *item, const QString &path)
{
    QString why;
    OvProgramFileItem *file = placeOnStage(item, QStringLiteral("Spout"), &why);
    if (!file)
        return why;
    const QSize size(item->record()->width, item->record()->height);
    QImage frame;
    // The first frames may still be the picture before the sender's.
    for (int attempt = 0; attempt < 10; ++attempt) {
        turnHostEventsFor(500);
        if (captureFrame(file, size, path))
            frame = QImage(path).convertToFormat(QImage::Format_ARGB32);
        if (!frame.isNull() && qAlpha(frame.pixel(frame.width() / 2, frame.height() / 2)) == 255
            && qRed(frame.pixel(frame.width() / 2, frame.height() / 2)) > 100)
            break;
    }
    if (frame.isNull())
        return QStringLiteral("frame=0");
    const QRgb centre = frame.pixel(frame.width() / 2, frame.height() / 2);
    return QStringLiteral("playing=1 colour=%1,%2,%3").arg(qRed(centre)).arg(qGreen(centre)).arg(qBlue(centre));
}

QString addSpout(OvMediaLibWidget *panel, const QString &shot, const QString &sender, const QString &framePath)
{
    const QList<OvMediaItemBase *> before = itemsOfType(MT_Spout);
    bool listed = false;
    const bool operated = runDialog(
        [panel] { panel->menuExec(1438); },
        [](QWidget *top) { return top->findChild<OvAddSpoutWidget *>() != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
            addShotSteps(steps, dialog, shot);
            steps.addAction([=, &listed] {
                const QList<QTableWidgetItem *> found = table->findItems(sender, Qt::MatchExactly);
                listed = !found.isEmpty();
                if (listed)
                    clickAt(table->viewport()->mapToGlobal(table->visualItemRect(found.first()).center()));
            });
            addPauseStep(steps, 3);
            addOkStep(steps, dialog, true);
        });
    OvMediaItemBase *item = addedItem(MT_Spout, before);
    if (!item)
        return QStringLiteral("operated=%1 listed=%2 added=0").arg(operated ? 1 : 0).arg(listed ? 1 : 0);
    return QStringLiteral("operated=%1 listed=%2 added=1 name=%3 sender=[%4] size=%5x%6 %7")
        .arg(operated ? 1 : 0)
        .arg(listed ? 1 : 0)
        .arg(item->name(), item->path())
        .arg(item->record()->width)
        .arg(item->record()->height)
        .arg(centreColour(item, framePath));
}

// On a machine with a video capture device: its entry, the sizes the page
// offers for it, and the item it adds playing.
QString addCapture(OvMediaLibWidget *panel, const QString &shot)
{
    OvCaptureSourceLists::instance()->refresh();
    const QList<CaptureLists::VideoDevice> devices = OvCaptureSourceLists::instance()->videoDevices();
    if (devices.isEmpty())
        return QStringLiteral("skipped=no video capture device");
    const QList<OvMediaItemBase *> before = itemsOfType(MT_Capture);
    QString offered;
    const bool operated = runDialog(
        [panel] { panel->menuExec(1365); },
        [](QWidget *top) { return top->findChild<OvAddCaptureMediaDlg *>() != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            addShotSteps(steps, dialog, shot);
            steps.addAction([=, &offered] {
                auto *sizes = dialog->findChild<QComboBox *>(QStringLiteral("cmbResolusion"));
                QStringList texts;
                for (int i = 1; i < sizes->count(); ++i)
                    texts.append(sizes->itemText(i));
                offered = texts.join(QLatin1Char(','));
            });
            addOkStep(steps, dialog, true);
        });
    OvMediaItemBase *item = addedItem(MT_Capture, before);
    return QStringLiteral("operated=%1 device=%2 sizes=%3 %4")
        .arg(operated ? 1 : 0)
        .arg(devices.first().displayName, offered, played(item, QStringLiteral("Capture")));
}

// A page (or the box its entry shows) opened from its entry, shot and closed.
QString shootEntry(OvMediaLibWidget *panel, const QString &shot, int entry)
{
    const bool operated = runDialog(
        [panel, entry] { panel->menuExec(entry); }, [](QWidget *top) { return top->isModal(); },
        [&](Steps &steps, QWidget *dialog) {
            addShotSteps(steps, dialog, shot);
            addOkStep(steps, dialog, false);
        });
    return QStringLiteral("operated=%1 shot=%2").arg(operated ? 1 : 0).arg(QImage(shot).isNull() ? 0 : 1);
}

QString run(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known)
{
    *known = true;
    const QString first = argument.section(QLatin1Char('|'), 0, 0);
    const QString second = argument.section(QLatin1Char('|'), 1, 1);
    if (command == QLatin1String("creationtab"))
        return makeTab(panel);
    if (command == QLatin1String("streamadd"))
        return addStream(panel, first, second);
    if (command == QLatin1String("spoutadd"))
        return addSpout(panel, first, second, argument.section(QLatin1Char('|'), 2, 2));
    if (command == QLatin1String("captureadd"))
        return addCapture(panel, first);
    if (command == QLatin1String("creationshot"))
        return shootEntry(panel, first, second.toInt());
    *known = false;
    return QString();
}

} // namespace OvMediaCreationHostScene
