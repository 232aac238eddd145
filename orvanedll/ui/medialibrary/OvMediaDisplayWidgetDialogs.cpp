// The properties ("属性") and settings ("设置", "编辑") of a display widget's
// media item: which dialog each kind gets, how it is filled and which
// content command applies its result. Dialog bodies of the media creation
// dialogs and special media editors are found by class name among the
// shell's extensions; every one is an OvDialogContentBase, filled with
// setParam (or the frame's initDialog) and read back with getParam (or the
// frame's getResult) into the record named below. A kind whose body this
// build lacks says so instead of opening nothing.
#include "ui/medialibrary/OvMediaDisplayWidget.h"

#include "ui/medialibrary/OvMediaItemErrorInfo.h"
#include "ui/medialibrary/OvMediaNodeActions.h"

#include "commands/OvContentArgWriter.h"
#include "features/creation/OvScreenCapatureWidget.h"
#include "media/E_MediaType.h"
#include "media/OvBrowserMediaItem.h"
#include "media/OvColofulWordMediaItem.h"
#include "media/OvDeviceMediaItem.h"
#include "media/OvMediaItemBase.h"
#include "media/OvOfficeMedia.h"
#include "media/OvSOFramesMediaItem.h"
#include "media/OvSubtitleMediaItem.h"
#include "media/OvTableEditorPage.h"
#include "media/OvTableMediaItem.h"
#include "media/st_BoxBodyMediaStru.h"
#include "media/st_ClockMediaStru.h"
#include "media/st_CountDownMediaStru.h"
#include "media/st_PlayListParam.h"
#include "media/st_ScreenShotMediaStru.h"
#include "media/st_SimulateClockMediaStru.h"
#include "media/st_WeatherMediaStru.h"
#include "media/OvSimulateClockMediaItem.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvUnavailableNotice.h"

#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialog.h"
#include "smalldialogs/OvMediaErrorDialog.h"

#include <memory>

namespace {

using Buttons = OvFrameDialog::StandardButtons;
constexpr Buttons okOnly = OvFrameDialog::Ok;
const Buttons okCancel = Buttons(OvFrameDialog::Ok | OvFrameDialog::Cancel);
const Buttons okCancelApply = Buttons(OvFrameDialog::Ok | OvFrameDialog::Cancel | OvFrameDialog::Apply);

enum SettingsCommand {
    ScreenShotsSetting = 214, NumClockSetting = 231, SimClockSetting = 232, WeatherSetting = 236,
    BoxBodySetting = 237, TimerSetting = 247, LotterySetting = 248, PlaylistSetting = 255,
    DeviceRefreshCore = 263, MediaSetting = 264,
};

// The body of the class, or null after telling the operator that this
// build has none.
OvDialogContentBase *bodyOf(const char *className, const QString &title, QWidget *parent)
{
    QWidget *widget = OvShellExtensions::shared().createContent(QLatin1String(className), nullptr);
    if (auto *body = qobject_cast<OvDialogContentBase *>(widget))
        return body;
    delete widget;
    OvUnavailableNotice::show(parent, title, OvUnavailableNotice::text());
    return nullptr;
}

RECT margins(int left, int top, int right, int bottom)
{
    RECT rect;
    rect.left = left;
    rect.top = top;
    rect.right = right;
    rect.bottom = bottom;
    return rect;
}

// Form A: a framed dialog around a body (which the frame owns); `read`
// runs while the body lives, when the dialog ended with Ok.
template <class Fill, class Read>
bool runFormA(OvDialogContentBase *body, const QString &title, Buttons buttons, QWidget *parent, Fill fill,
              Read read)
{
    OvFrameDialog frame(title, body, buttons, parent);
    fill(frame);
    if (frame.exec() != OvFrameDialog::Ok)
        return false;
    read(frame);
    return true;
}

template <class Fill>
void showFormA(OvDialogContentBase *body, const QString &title, Buttons buttons, QWidget *parent, Fill fill)
{
    runFormA(body, title, buttons, parent, fill, [](OvFrameDialog &) {});
}

template <class Record>
Record *recordOf(OvMediaItemBase *item)
{
    return dynamic_cast<Record *>(item->record().get());
}

// A kind's record edited in a form-A body and applied by its command with
// (item, record): clocks and weather.
template <class Record>
void editRecord(OvMediaItemBase *item, const char *bodyClass, const QString &title, int command, QWidget *parent,
                bool fillWithInit)
{
    Record *own = recordOf<Record>(item);
    if (!own)
        return;
    OvDialogContentBase *body = bodyOf(bodyClass, title, parent);
    if (!body)
        return;
    Record copy = *own;
    const auto fill = [&](OvFrameDialog &frame) { fillWithInit ? frame.initDialog(&copy) : body->setParam(&copy); };
    const auto read = [&](OvFrameDialog &frame) { fillWithInit ? frame.getResult(&copy) : body->getParam(&copy); };
    if (!runFormA(body, title, okCancel, parent, fill, read))
        return;
    OvMediaNodeActions::executeContentCommand(command, OvContentArgWriter().pointer(item).record(copy));
}

// The weather page edits the item itself: its Apply fetches and applies at
// once; Ok goes out as the settings command with the edited copy.
void editWeather(OvMediaItemBase *item, QWidget *parent)
{
    auto *own = recordOf<st_WeatherMediaStru>(item);
    const QString title = OvMediaDisplayWidget::tr("天气");
    OvDialogContentBase *body = own ? bodyOf("OvWeatherDlg", title, parent) : nullptr;
    if (!body)
        return;
    body->setParam(item);
    // The body's guardian runs its Apply and keeps the dialog open.
    OvFrameDialog frame(title, body, okCancelApply, parent);
    frame.setMargin(20, 26, 20, 8);
    if (frame.exec() != OvFrameDialog::Ok)
        return;
    st_WeatherMediaStru copy = *own;
    body->getParam(&copy);
    OvMediaNodeActions::executeContentCommand(WeatherSetting, OvContentArgWriter().pointer(item).record(copy));
}

void showError(OvMediaItemBase *item, QWidget *parent)
{
    OvMediaItemErrorInfo info(item);
    auto *body = new OvMediaErrorDialog;
    showFormA(body, OvMediaDisplayWidget::tr("属性"), okOnly, parent, [&](OvFrameDialog &) { body->setParam(&info); });
}

void showPlayList(OvMediaItemBase *item, QWidget *parent)
{
    if (item->hasCores()) {
        const QString title = OvMediaDisplayWidget::tr("播放列表 [引用中]");
        if (OvDialogContentBase *body = bodyOf("OvPlayListPropertyWidget", title, parent))
            showFormA(body, title, okOnly, parent, [&](OvFrameDialog &frame) { frame.initDialog(item); });
        return;
    }
    const QString title = OvMediaDisplayWidget::tr("播放列表");
    OvDialogContentBase *body = bodyOf("OvPlayListSettingDlg", title, parent);
    if (!body)
        return;
    OvFrameDialog frame(title, body, okCancel, parent);
    frame.initDialog(item);
    if (frame.exec() != OvFrameDialog::Ok)
        return;
    st_PlayListParam list;
    frame.getResult(&list);
    if (!list.entries.isEmpty())
        OvMediaNodeActions::executeContentCommand(PlaylistSetting,
                                                  OvContentArgWriter().text(item->safeId()).record(list));
}

void showReadOnlyProperties(OvMediaItemBase *item, QWidget *parent)
{
    const QString title = OvMediaDisplayWidget::tr("属性");
    if (OvDialogContentBase *body = bodyOf("OvAVPropertyDlg", title, parent))
        showFormA(body, title, OvFrameDialog::NoButton, parent, [&](OvFrameDialog &) { body->setParam(item); });
}

void editVideo(OvMediaItemBase *item, QWidget *parent)
{
    const QString title = OvMediaDisplayWidget::tr("设置");
    OvDialogContentBase *body = bodyOf("OvVideoSetWidget", title, parent);
    st_MediaInfoStru record;
    if (!body || !runFormA(body, title, okCancel, parent, [&](OvFrameDialog &) { body->setParam(item); },
                           [&](OvFrameDialog &) { body->getParam(&record); }))
        return;
    OvMediaNodeActions::executeContentCommand(
        MediaSetting,
        OvContentArgWriter().text(item->safeId()).integer(record.interLacedMode).boolean(record.bHdrToSdr));
}

} // namespace

// The record loaded is the item's own, or the one a region pick came back
// with.
void OvMediaDisplayWidget::editScreenCapture(OvMediaItemBase *item, QWidget *parent,
                                             const st_ScreenShotMediaStru *start)
{
    auto *own = recordOf<st_ScreenShotMediaStru>(item);
    const QString title = OvMediaDisplayWidget::tr("本地截屏");
    OvDialogContentBase *body = own ? bodyOf("OvScreenCapatureWidget", title, parent) : nullptr;
    if (!body)
        return;
    st_ScreenShotMediaStru copy = start ? *start : *own;
    OvFrameDialog frame(title, body, parent, okCancel, OvFrameDialog::NoButton, {}, false, margins(20, 26, 20, 10));
    if (auto *page = qobject_cast<OvScreenCapatureWidget *>(body)) {
        page->setEditTarget(1, item->safeId());
        page->setFrameDialog(&frame);
    }
    body->setParam(&copy);
    if (frame.exec() != OvFrameDialog::Ok)
        return;
    body->getParam(&copy);
    OvMediaNodeActions::executeContentCommand(ScreenShotsSetting,
                                              OvContentArgWriter().record(copy).text(item->safeId()));
}

namespace {

void editCaptureDevice(OvMediaItemBase *item, QWidget *parent)
{
    auto *device = dynamic_cast<OvDeviceMediaItem *>(item);
    const QString title = OvMediaDisplayWidget::tr("采集卡设备");
    OvDialogContentBase *body = device ? bodyOf("OvAddCaptureMediaDlg", title, parent) : nullptr;
    if (!body)
        return;
    // {edit, the name, the format summary, the device ids}: see the page.
    QVariantList record{1, device->name(), device->format(), device->deviceInfo()};
    OvFrameDialog frame(title, body, okCancel, parent);
    frame.initDialog(&record);
    if (frame.exec() != OvFrameDialog::Ok)
        return;
    QStringList texts;
    frame.getResult(&texts);
    OvMediaNodeActions::executeContentCommand(DeviceRefreshCore,
                                              OvContentArgWriter().text(item->safeId()).textList(texts));
}

void editTimer(OvMediaItemBase *item, bool countDown, QWidget *parent)
{
    auto *own = recordOf<st_CountDownMediaStru>(item);
    const QString title = countDown ? OvMediaDisplayWidget::tr("倒计时") : OvMediaDisplayWidget::tr("正计时");
    OvDialogContentBase *body = own ? bodyOf("OvPositiveTime", title, parent) : nullptr;
    if (!body)
        return;
    st_CountDownMediaStru copy = *own;
    copy.requestedName = item->name();
    body->setProperty("mode", countDown ? 1 : 0);
    OvFrameDialog frame(title, body, okCancel, parent);
    frame.setMargin(20, 18, 20, 0);
    body->setParam(&copy);
    if (frame.exec() != OvFrameDialog::Ok)
        return;
    body->getParam(&copy);
    OvMediaNodeActions::executeContentCommand(
        TimerSetting, OvContentArgWriter().pointer(item).record(copy).text(item->path()));
}

void editAnalogueClock(OvMediaItemBase *item, QWidget *parent)
{
    auto *clock = dynamic_cast<OvSimulateClockMediaItem *>(item);
    const QString title = OvMediaDisplayWidget::tr("模拟时钟");
    OvDialogContentBase *body = clock ? bodyOf("OvClockWidget", title, parent) : nullptr;
    if (!body)
        return;
    OvSimulateClockMediaItem::Look look = clock->clockInfo();
    OvFrameDialog frame(title, body, okCancel, parent);
    frame.setDefaultButton(OvFrameDialog::Ok);
    body->setParam(&look);
    if (frame.exec() != OvFrameDialog::Ok)
        return;
    body->getParam(&look);
    OvMediaNodeActions::executeContentCommand(SimClockSetting, OvContentArgWriter().pointer(item).record(look));
}

// The prize draw and the cabinet test pattern are edited in form-B bodies
// with button guardians.
void editLottery(OvMediaItemBase *item, QWidget *parent)
{
    const QString title = OvMediaDisplayWidget::tr("抽奖");
    OvDialogContentBase *body = bodyOf("OvLotteryWidget", title, parent);
    if (!body)
        return;
    body->setParam(item);
    OvFrameDialog frame(title, body, parent, okCancel, OvFrameDialog::Ok,
                        OvFrameDialog::ResizeFlags(OvFrameDialog::ResizeRight | OvFrameDialog::ResizeBottom), true,
                        margins(20, 26, 20, 10));
    // The body's own check keeps the dialog open while the draw has no name.
    frame.setStandardGuardian([body](OvFrameDialog::StandardButton button) {
        return button == OvFrameDialog::Ok && !body->onOk();
    });
    if (frame.exec() != OvFrameDialog::Ok)
        return;
    QByteArray settings;
    body->getParam(&settings);
    OvMediaNodeActions::executeContentCommand(LotterySetting, OvContentArgWriter().pointer(item).value(settings));
}

void editBoxBody(OvMediaItemBase *item, QWidget *parent)
{
    auto *own = recordOf<st_BoxBodyMediaStru>(item);
    const QString title = OvMediaDisplayWidget::tr("箱体图");
    OvDialogContentBase *body = own ? bodyOf("OvBoxBodySetter", title, parent) : nullptr;
    if (!body)
        return;
    st_BoxBodyMediaStru copy = *own;
    body->setParam(&copy);
    OvFrameDialog frame(title, body, parent, okCancelApply, OvFrameDialog::NoButton, {}, true, margins(20, 26, 20, 10));
    // Ok and Apply both apply; only Apply keeps the dialog open.
    frame.setStandardGuardian([body, item](OvFrameDialog::StandardButton button) {
        if (button != OvFrameDialog::Ok && button != OvFrameDialog::Apply)
            return false;
        st_BoxBodyMediaStru current;
        body->getParam(&current);
        OvMediaNodeActions::executeContentCommand(BoxBodySetting, OvContentArgWriter().pointer(item).record(current));
        return button == OvFrameDialog::Apply;
    });
    frame.exec();
}

void editTable(OvMediaItemBase *item, QWidget *parent)
{
    if (auto *table = dynamic_cast<OvTableMediaItem *>(item))
        OvTableEditorPage::instance()->edit(table, parent);
}

} // namespace

void OvMediaDisplayWidget::showProperties()
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    if (item->initState() == IS_Failed) {
        showError(item, this);
        return;
    }
    switch (item->mediaType()) {
    case MT_PlayList:
        showPlayList(item, this);
        break;
    case MT_None: case MT_Video: case MT_Audio: case MT_Picture: case MT_PowerPoint: case MT_Word: case MT_Excel:
        showReadOnlyProperties(item, this);
        break;
    default:
        break;
    }
}

void OvMediaDisplayWidget::openSettings()
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    const int type = item->mediaType();
    if (item->initState() == IS_Failed && type != MT_PowerPoint) {
        showError(item, this);
        return;
    }
    switch (type) {
    case MT_None: case MT_Audio: case MT_Picture:
        showReadOnlyProperties(item, this);
        break;
    case MT_Video:
        editVideo(item, this);
        break;
    case MT_ScreenShot:
        editScreenCapture(item, this, nullptr);
        break;
    case MT_Subtitle:
        if (auto *subtitle = dynamic_cast<OvSubtitleMediaItem *>(item))
            subtitle->editSettings(this);
        break;
    case MT_Capture:
        editCaptureDevice(item, this);
        break;
    case MT_PowerPoint: case MT_Word: case MT_Pdf: case MT_Excel:
        if (auto *office = dynamic_cast<OvOfficeMedia *>(item))
            office->showSettings(this);
        break;
    case MT_PlayList:
        showPlayList(item, this);
        break;
    case MT_NumClock:
        editRecord<st_ClockMediaStru>(item, "OvClockSettingDlg", tr("数字时钟"), NumClockSetting, this, true);
        break;
    case MT_Browser:
        if (auto *page = dynamic_cast<OvBrowserMediaItem *>(item))
            page->enterSetting();
        break;
    case MT_CountDown: case MT_PositiveTime:
        editTimer(item, type == MT_CountDown, this);
        break;
    case MT_Table:
        editTable(item, this);
        break;
    case MT_Weather:
        editWeather(item, this);
        break;
    case MT_SimulateClock:
        editAnalogueClock(item, this);
        break;
    case MT_Lottery:
        editLottery(item, this);
        break;
    case MT_RovivizeRore:
        if (auto *wordArt = dynamic_cast<OvColofulWordMediaItem *>(item))
            wordArt->showSettings(this);
        break;
    case MT_SequenceFrames:
        if (auto *sequence = dynamic_cast<OvSOFramesMediaItem *>(item))
            sequence->editSettings(this);
        break;
    case MT_BoxBody:
        editBoxBody(item, this);
        break;
    default:
        break;
    }
}
