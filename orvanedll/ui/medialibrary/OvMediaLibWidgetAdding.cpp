// The panel's add operations: one per kind of media. Each shows a chooser or
// a framed dialog and hands the result, with a fresh GUID per item to be
// made, to one posted content command. Nothing here makes an item: the
// command does, on every station, and announces it.
#include "ui/medialibrary/OvMediaLibWidget.h"

#include "ui/medialibrary/OvTabContainerWidget.h"

#include "commands/MediaAddWebBrowser.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/st_CapDevParam.h"
#include "commands/st_NDIConnectDataStru.h"
#include "commands/st_SpoutSourceParam.h"
#include "library/OvLibraryMessages.h"
#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "features/creation/OvCaptureSourceLists.h"
#include "features/creation/OvScreenCapatureWidget.h"
#include "features/creation/OvStreamAddress.h"
#include "media/OvDeviceMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvSequenceFolderPage.h"
#include "media/st_PlayListParam.h"
#include "media/st_ScreenShotMediaStru.h"
#include "media/st_SubtitleMediaStru.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvUnavailableNotice.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFileChooser.h"
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "logging/OvMaskedAddress.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcMediaLibWidget)

namespace {

const QString lastFolderKey = QStringLiteral("LastOpenDir");
constexpr int mediaTab = 1;

QString lastFolder()
{
    return OvConfiger::instance()->stringValue(lastFolderKey);
}

// " *.a *.b" for the suffixes of the kinds, in the kinds' order.
QString patterns(std::initializer_list<int> kinds)
{
    QString text;
    for (int kind : kinds)
        for (const QString &suffix : OvMediaKinds::fileSuffixesOfType(kind))
            text += QStringLiteral(" *.") + suffix;
    return text;
}

QStringList freshGuids(int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(createGuid());
    return ids;
}

// The middle and last part of a capture source "kind***device***detail":
// the device's key (":" read as "_") and its detail; both empty for any
// other form.
QPair<QString, QString> deviceKey(const QString &source)
{
    const QStringList parts = source.split(QStringLiteral("***"));
    if (parts.size() != 3)
        return {};
    return {QString(parts.at(1)).replace(QLatin1Char(':'), QLatin1Char('_')), parts.at(2)};
}

// A body that starts a record of its own.
void startEmpty(OvFrameDialog &frame, OvDialogContentBase *)
{
    frame.initDialog(nullptr);
}

} // namespace

QString OvMediaLibWidget::localMediaFilter()
{
    return tr("支持的文件") + QStringLiteral("(") + patterns({MT_Video, MT_Audio, MT_Picture}) + QStringLiteral(");;")
           + tr("视频") + QStringLiteral("(") + patterns({MT_Video}) + QStringLiteral(");;") + tr("音频")
           + QStringLiteral("(") + patterns({MT_Audio}) + QStringLiteral(");;") + tr("图片") + QStringLiteral("(")
           + patterns({MT_Picture}) + QStringLiteral(")") + QStringLiteral(";;") + tr("所有文件")
           + QStringLiteral("(*.*)");
}

QString OvMediaLibWidget::officeFilter()
{
    return QStringLiteral("Office(") + patterns({MT_PowerPoint, MT_Word, MT_Excel}) + QStringLiteral(")");
}

QString OvMediaLibWidget::replacementFilter(int mediaType)
{
    return patterns({mediaType});
}

bool OvMediaLibWidget::isStreamAddress(const QString &address)
{
    return OvStreamAddress::isAccepted(address);
}

OvMediaGroup *OvMediaLibWidget::targetGroup() const
{
    OvTabContainerWidget *page = currentTabContainer();
    return page ? dynamic_cast<OvMediaGroup *>(page->currentGroup()) : nullptr;
}

// The body is made for this run only; a class this build lacks is told to
// the operator in place of the dialog. After OK the body's result is read
// into `result`.
OvMediaLibWidget::DialogEnd OvMediaLibWidget::runAddDialog(const QString &className, const QString &title,
                                                           void *result, const DialogSetUp &setUp)
{
    QWidget *made = OvShellExtensions::shared().createContent(className, this);
    auto *body = dynamic_cast<OvDialogContentBase *>(made);
    if (!body) {
        delete made;
        OvUnavailableNotice::show(this, title, OvUnavailableNotice::needs(title));
        return BodyMissing;
    }
    OvFrameDialog frame(title, body, OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel), this);
    if (setUp)
        setUp(frame, body);
    if (frame.exec() != OvFrameDialog::Ok)
        return Cancelled;
    if (result)
        frame.getResult(result);
    return Accepted;
}

bool OvMediaLibWidget::addChosenFiles(const QStringList &paths)
{
    OvMediaGroup *group = targetGroup();
    if (!group)
        return false;
    if (!paths.isEmpty())
        OvUserCallerImpl::instance()->addFiles(group->safeId(), paths, freshGuids(paths.size()));
    return true;
}

bool OvMediaLibWidget::menufun_addFileMedia()
{
    const int type = m_currentGroup ? m_currentGroup->groupType() : 0;
    if (!(type & (mediaTab | userGroupType)))
        return false;
    const QStringList paths = m_chooser->openFileNames(tr("选择文件"), lastFolder(), localMediaFilter());
    return addChosenFiles(paths);
}

bool OvMediaLibWidget::menufun_addOfficeMedia()
{
    if (isPlayListGroup())
        return true;
    const QStringList paths = m_chooser->openFileNames(tr("选择文件"), lastFolder(), officeFilter());
    return addChosenFiles(paths);
}

// The add-file command makes no item of a PDF file, so choosing one would
// end in nothing: the entry says so instead.
bool OvMediaLibWidget::menufun_addPDF()
{
    OvTipDlg::warning(this, tr("添加PDF"), tr("此版本不能将PDF文件添加为素材。"), OvFrameDialog::Ok, OvFrameDialog::Ok);
    return false;
}

// The folder goes to the media tab's page, whichever tab is current.
bool OvMediaLibWidget::menufun_addFolder()
{
    if (!(m_acceptedMediaTypes & folderMediaKinds))
        return true;
    const QString folder = m_chooser->existingDirectory(tr("选择文件夹"), lastFolder(),
                                                        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return true;
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (OvTabContainerWidget *page = library ? getTabContainerWidget(library->groupOfType(mediaTab)) : nullptr)
        page->addFolder(folder);
    OvConfiger::instance()->setConfigValue(lastFolderKey, QFileInfo(folder).absolutePath());
    return true;
}

// Two capture items of one device would fight over it: the same device
// (equal key and detail) shows the item that has it instead.
bool OvMediaLibWidget::isDuplicateDevice(const QStringList &texts)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return false;
    const auto chosen = deviceKey(texts.value(1));
    if (chosen.first.isEmpty())
        return false;
    for (OvMediaItemBase *item : library->mediaItemsOfType(MT_Capture)) {
        auto *device = dynamic_cast<OvDeviceMediaItem *>(item);
        if (!device || deviceKey(device->videoSpec()) != chosen)
            continue;
        OvMsgEngine::instance()->sendMessage(OvLibraryMessage::ShowItems, QList<OvMediaItemBase *>{item}, true);
        return true;
    }
    return false;
}

bool OvMediaLibWidget::menufun_addCaptureMedia()
{
    if (isPlayListGroup())
        return true;
    OvCaptureSourceLists *sources = OvCaptureSourceLists::instance();
    sources->refresh();
    if (sources->videoDevices().isEmpty() && sources->cards().isEmpty()) {
        OvTipDlg::warning(this, tr("添加采集设备"), tr("无可用采集设备"), OvFrameDialog::Ok, OvFrameDialog::Ok);
        return false;
    }
    QStringList texts;
    const DialogEnd end = runAddDialog(QStringLiteral("OvAddCaptureMediaDlg"), tr("采集卡设备"), &texts);
    if (end != Accepted)
        return end == Cancelled;
    OvMediaGroup *group = targetGroup();
    if (texts.size() < 5 || !group || isDuplicateDevice(texts))
        return true;
    st_CapDevParam device;
    device.name = texts.at(0);
    device.videoPath = texts.at(1);
    device.audioPath = texts.at(2);
    device.otherInfo = texts.at(3);
    device.params = texts.at(4);
    OvUserCallerImpl::instance()->addCaptureDevice(createGuid(), group->safeId(), device);
    return true;
}

bool OvMediaLibWidget::menufun_addNDIFile()
{
    if (isPlayListGroup())
        return true;
    st_NDIConnectDataStru source;
    if (runAddDialog(QStringLiteral("OvNDISenderDlg"), tr("添加NDI网络屏幕"), &source) != Accepted)
        return false;
    if (OvMediaGroup *group = targetGroup(); group && !source.netName.isEmpty())
        OvUserCallerImpl::instance()->addNdiSource(createGuid(), group->safeId(), source);
    return false;
}

bool OvMediaLibWidget::menufun_addSpoutFile()
{
    if (isPlayListGroup())
        return true;
    // The guardian adds at OK and lets every button close as usual.
    runAddDialog(QStringLiteral("OvAddSpoutWidget"), tr("添加Spout输入"), nullptr,
                 [this](OvFrameDialog &frame, OvDialogContentBase *body) {
                     frame.setMargin(20, 10, 20, 10);
                     frame.setStandardGuardian([this, body](OvFrameDialog::StandardButton button) {
                         if (button != OvFrameDialog::Ok)
                             return false;
                         st_SpoutSourceParam sender;
                         body->getParam(&sender);
                         if (OvMediaGroup *group = targetGroup(); group && !sender.path.isEmpty())
                             OvUserCallerImpl::instance()->addSpoutSource(createGuid(), group->safeId(), sender);
                         return false;
                     });
                 });
    return false;
}

bool OvMediaLibWidget::menufun_addHttpFile()
{
    if (isPlayListGroup())
        return true;
    QString address;
    const DialogEnd end = runAddDialog(QStringLiteral("OvAddHttpMediaDlg"), tr("网络地址"), &address);
    if (end != Accepted || address.isEmpty())
        return end != BodyMissing;
    if (!isStreamAddress(address)) {
        // The address may carry a password: it is shown and logged masked.
        const QString shown = OvMaskedAddress::masked(address).left(200);
        qCInfo(lcMediaLibWidget).noquote() << "Refused stream address" << shown;
        OvTipDlg::warning(nullptr, tr("格式错误"), tr("网络媒体链接错误，无法添加！") + QLatin1Char('\n') + shown,
                          OvFrameDialog::Ok, OvFrameDialog::Ok);
        return false;
    }
    if (OvMediaGroup *group = targetGroup())
        OvUserCallerImpl::postAddNetLiveStream(createGuid(), group->safeId(), address);
    return true;
}

bool OvMediaLibWidget::menufun_addBrowser()
{
    if (OvMediaGroup *group = targetGroup())
        OvCMD::postCommand(std::make_shared<CmdImpl::Media::AddWebBrowser>(createGuid(), group));
    return true;
}

namespace {

// "left,top,right,bottom" into the record; any other form gives zeros.
void readRegion(const QString &text, st_ScreenShotMediaStru &record)
{
    record.setRegionText(text);
}

} // namespace

bool OvMediaLibWidget::menufun_addScreenShoot(int screenIndex, const QString &name, const QString &region,
                                              bool fullScreen)
{
    if (isPlayListGroup())
        return true;
    st_ScreenShotMediaStru capture;
    const auto setUp = [&](OvFrameDialog &frame, OvDialogContentBase *body) {
        if (auto *page = qobject_cast<OvScreenCapatureWidget *>(body)) {
            page->setEditTarget(0, QStringLiteral("NULL"));
            page->setFrameDialog(&frame);
        }
        frame.setMargin(20, 26, 20, 10);
        if (screenIndex == -1)
            return;
        st_ScreenShotMediaStru start;
        start.screenIndex = screenIndex;
        start.name = name;
        readRegion(region, start);
        start.fullScreen = fullScreen;
        frame.initDialog(&start);
    };
    if (runAddDialog(QStringLiteral("OvScreenCapatureWidget"), tr("本地截屏"), &capture, setUp) != Accepted)
        return true;
    if (OvMediaGroup *group = targetGroup())
        OvUserCallerImpl::instance()->addScreenCapture(createGuid(), group->safeId(), capture);
    return true;
}

bool OvMediaLibWidget::menufun_addSubtitleMedia()
{
    if (isPlayListGroup())
        return true;
    st_SubtitleMediaStru subtitle;
    if (runAddDialog(QStringLiteral("OvSubtitle"), tr("字幕"), &subtitle, startEmpty) != Accepted)
        return false;
    if (OvMediaGroup *group = targetGroup(); group && !subtitle.text.isEmpty())
        OvUserCallerImpl::instance()->addSubtitle(subtitle.resourceid, group->safeId(), subtitle);
    return true;
}

// The command puts the list into the play-lists tab, whatever tab is current.
bool OvMediaLibWidget::menufun_addPlayList()
{
    st_PlayListParam list;
    if (runAddDialog(QStringLiteral("OvPlayListSettingDlg"), tr("添加播放列表"), &list, startEmpty) != Accepted)
        return true;
    if (!list.entries.isEmpty())
        OvUserCallerImpl::postAddPlaylist(createGuid(), list);
    return true;
}

bool OvMediaLibWidget::menufun_addSOFrames()
{
    QString folder;
    int fps = 30;
    if (!OvSequenceFolderPage::instance()->edit(tr("添加序列帧"), folder, fps, this))
        return true;
    if (OvMediaGroup *group = targetGroup())
        OvUserCallerImpl::instance()->addPictureSequence(createGuid(), folder, fps, group->safeId());
    return true;
}
