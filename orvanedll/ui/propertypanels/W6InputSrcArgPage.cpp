#include "ui/propertypanels/W6InputSrcArgPage.h"

#include "ui/mainwindow/OvSlider.h"
#include "ui/propertypanels/OvSelectedProgramFile.h"

#include "commands/ProgramFileBaseSetting.h"
#include "commands/ProgramFileChangeRenderRect.h"
#include "commands/ProgramFileLock.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "programs/W6ProgramItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "command/OvCommandManager.h"
#include "kit/OvIntValidator.h"
#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObject.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>
#include <cstring>

namespace {

const QString canvasHoldKey = QStringLiteral("RT_MousePressInW6Canvas");
const int w6FollowedMessages[] = {W6InputSrcArgPage::RectChanged, W6InputSrcArgPage::EffectChanged,
                                W6InputSrcArgPage::FileRemoved, W6InputSrcArgPage::FileChanged};

// A change sets a parameter only where the list has it; the list is sent
// whole in any case.
void setParam(QList<RenderEffectParam> &params, const QString &name, const QVariant &value)
{
    for (RenderEffectParam &param : params)
        if (param.name == name)
            param.value = value;
}

QVariant paramValue(const QList<RenderEffectParam> &params, const QString &name)
{
    for (const RenderEffectParam &param : params)
        if (param.name == name)
            return param.value;
    return {};
}

// Percent of a fraction, computed in single precision as the device does.
float percentOf(const QList<RenderEffectParam> &params, const QString &name)
{
    return paramValue(params, name).toFloat() * 100.0f;
}

OvRenderEffectObj *effectOf(OvProgramFileItem *item, int type)
{
    OvRenderRectBase *rect = item ? item->renderRect() : nullptr;
    return rect ? rect->renderEffectObj(type) : nullptr;
}

OvDataPack effectPack(int type, const QList<RenderEffectParam> &params)
{
    OvDataPack effect;
    effect.setName(QStringLiteral("effect"));
    effect.setValue(QStringLiteral("type"), type);
    for (const RenderEffectParam &param : params)
        effect.setValue(param.name, param.value);
    return effect;
}

// The 1274 flags: the file sends them as a 64-bit word, older senders as int.
qint64 changeFlags(const OvAnyDataEvent *event)
{
    if (const auto *wide = event->valueAs<qint64>())
        return *wide;
    if (const auto *narrow = event->valueAs<int>())
        return *narrow;
    return 0;
}

const char lockOff[] = ":/settingPanel/Resources/settingPanel/btn_lock_dis_nor_hot_press.png";
const char lockOn[] = ":/settingPanel/Resources/settingPanel/btn_lock2_dis_nor_hot_press.png";

} // namespace

W6InputSrcArgPage::W6InputSrcArgPage(QWidget *parent) : QWidget(parent)
{
    setupUi();
    setPictures();
    m_blockedControls = {lineEdit_X,   lineEdit_Y,  lineEdit_W,    lineEdit_H,   spinBox_alpha,
                         slider_alpha, radio_blackScreen, radio_stopLastFrame, radio_Rate, radio_Pixel,
                         spin_Left,    spin_Top,    spin_Right,    spin_Bottom,  slider_Left,
                         slider_Top,   slider_Right, slider_Bottom, btn_Lock};
    m_positionValidator = new QIntValidator(0, largestPlacement, this);
    m_sizeValidator = new OvUILIB::OvIntValidator(0, largestPlacement, this);
    lineEdit_X->setValidator(m_positionValidator);
    lineEdit_Y->setValidator(m_positionValidator);
    lineEdit_W->setValidator(m_sizeValidator);
    lineEdit_H->setValidator(m_sizeValidator);
    connectControls();
    for (QObject *slider : {slider_Top, slider_Left, slider_Bottom, slider_Right, slider_alpha})
        slider->installEventFilter(this);
    OvMsgEngine::instance()->subscribe(this, SelectionChanged);
    // Nothing is bound yet: the controls would do nothing, so they are off.
    showEmpty();
}

W6InputSrcArgPage::~W6InputSrcArgPage()
{
    if (m_heldSlider)
        OvConfiger::instance()->setConfigValue(canvasHoldKey, false);
    OvMsgEngine::instance()->removeReceiver(this);
}

void W6InputSrcArgPage::setPictures()
{
    const std::pair<OvUILIB::OvToolButton *, const char *> pictures[] = {
        {btnMoveToTopLayer, ":/settingPanel/Resources/settingPanel/btn_zhiding_dis_nor_hot_press.png"},
        {btnMoveToButtonLayer, ":/settingPanel/Resources/settingPanel/btn_zhidi_dis_nor_hot_press.png"},
        {btnMoveUpLayer, ":/settingPanel/Resources/settingPanel/btn_shangyiceng_dis_nor_hot_press.png"},
        {btnMoveDownLayer, ":/settingPanel/Resources/settingPanel/btn_xiayiceng_dis_nor_hot_press.png"},
        {btn_rstCut, ":/settingPanel/Resources/settingPanel/btn_huanyuan_dis_nor_hot_pre.png"}};
    for (const auto &[button, path] : pictures)
        OvUILIB::setButtonImageFile(button, QLatin1String(path));
    btn_Lock->setCheckable(true);
    OvUILIB::setCheckImageFiles(btn_Lock, QLatin1String(lockOff), QLatin1String(lockOn));
}

void W6InputSrcArgPage::connectControls()
{
    connect(btn_Lock, &QAbstractButton::clicked, this, &W6InputSrcArgPage::onBtnLockClicked);
    // A field commits when editing ends, not at every keystroke: typing
    // "1920" must not send the widths 1, 19 and 192 to every station and
    // the device.
    for (QLineEdit *edit : {lineEdit_X, lineEdit_Y, lineEdit_W, lineEdit_H})
        connect(edit, &QLineEdit::editingFinished, this, &W6InputSrcArgPage::onPositionChange);
    connect(buttonGroup_2, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &W6InputSrcArgPage::onLayerButton);
    struct Side
    {
        OvSlider *slider;
        QDoubleSpinBox *box;
        const char *name;
        bool vertical;
    };
    for (const Side &side : {Side{slider_Top, spin_Top, "up", true}, Side{slider_Left, spin_Left, "left", false},
                             Side{slider_Bottom, spin_Bottom, "down", true},
                             Side{slider_Right, spin_Right, "right", false}}) {
        const char *name = side.name;
        const bool vertical = side.vertical;
        connect(side.slider, &QSlider::valueChanged, this, [this, name, vertical](int value) {
            changeClipSide(name, double(value), vertical);
        });
        connect(side.box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                [this, name, vertical](double value) { changeClipSide(name, value, vertical); });
    }
    connect(slider_alpha, &QSlider::valueChanged, this, [this](int value) { changeOpacity(value); });
    connect(spinBox_alpha, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) { changeOpacity(value); });
    connect(radio_Rate, &QAbstractButton::clicked, this, &W6InputSrcArgPage::onClipModeChange);
    connect(radio_Pixel, &QAbstractButton::clicked, this, &W6InputSrcArgPage::onClipModeChange);
    connect(radio_blackScreen, &QAbstractButton::clicked, this, &W6InputSrcArgPage::onLostSigSrcState);
    connect(radio_stopLastFrame, &QAbstractButton::clicked, this, &W6InputSrcArgPage::onLostSigSrcState);
    connect(btn_rstCut, &QAbstractButton::clicked, this, &W6InputSrcArgPage::onRstCut);
}

// ------------------------------------------------------------- binding

OvProgramFileItem *W6InputSrcArgPage::boundItem() const
{
    if (m_boundGuid.isEmpty() || !m_boundItem)
        return nullptr;
    // The registry, not the address, says which item this is.
    OvProgramFileItem *item = OvSafeObject::castGet<OvProgramFileItem>(m_boundGuid);
    return item == m_boundItem.data() ? item : nullptr;
}

void W6InputSrcArgPage::unbindItem()
{
    releaseSlider();
    // Every sender-filtered subscription goes, whether or not the item is
    // still alive: a later object at the same address must not reach us.
    for (int id : w6FollowedMessages)
        OvMsgEngine::instance()->unsubscribe(this, id);
    m_boundGuid.clear();
    m_boundItem.clear();
    m_boundRect = nullptr;
    m_boundRectId = -1;
    m_opacityParams.clear();
    m_clipParams.clear();
}

void W6InputSrcArgPage::bindItem(OvProgramFileItem *item)
{
    unbindItem();
    if (item && dynamic_cast<W6ProgramItem *>(item->program())) {
        OvMsgEngine *bus = OvMsgEngine::instance();
        if (OvRenderRectBase *rect = item->renderRect()) {
            bus->subscribe(this, RectChanged, rect);
            m_boundRect = rect;
            m_boundRectId = rect->id();
        }
        for (int id : {EffectChanged, FileRemoved, FileChanged})
            bus->subscribe(this, id, item);
        m_boundGuid = item->guid();
        m_boundItem = item;
    }
    refreshFromItem();
}

bool W6InputSrcArgPage::isBoundSender(const QObject *sender, const QString &senderGuid) const
{
    OvProgramFileItem *item = boundItem();
    if (!item)
        return false;
    return senderGuid.isEmpty() ? sender == item : senderGuid == m_boundGuid;
}

void W6InputSrcArgPage::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id == SelectionChanged) {
        bindItem(OvSelectedProgramFile::of(event));
        return;
    }
    if (id == RectChanged) {
        const auto *data = dynamic_cast<OvDataEvent *>(event);
        const void *rect = data ? data->data() : nullptr;
        if (boundItem() && rect && rect == m_boundRect
            && OvRenderRectManager::instance()->renderRectExisted(m_boundRect, m_boundRectId))
            refreshFromItem();
        return;
    }
    const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    auto *data = dynamic_cast<OvDataEvent *>(event);
    if (id == FileRemoved) {
        // The remover sends the file as its pointer, from the file itself.
        if (data && boundItem() && data->data() == static_cast<void *>(boundItem())) {
            unbindItem();
            refreshFromItem();
        }
        return;
    }
    if (!any || !isBoundSender(any->sender(), any->senderGuid()))
        return;
    if (id == FileChanged && (changeFlags(any) & (LostSignalChanged | LockChanged)) != 0)
        refreshFromItem();
    else if (id == EffectChanged)
        if (const int *type = any->valueAs<int>(); type && (*type == HslaEffect || *type == ClipEffect))
            refreshFromItem();
}

// ------------------------------------------------------------- showing

void W6InputSrcArgPage::setEditSignalsBlocked(bool blocked)
{
    for (QWidget *control : qAsConst(m_blockedControls))
        control->blockSignals(blocked);
}

void W6InputSrcArgPage::showEmpty()
{
    setEnabled(false);
    setEditSignalsBlocked(true);
    label_nameText->clear();
    for (QLineEdit *edit : {lineEdit_X, lineEdit_Y, lineEdit_W, lineEdit_H})
        edit->clear();
    for (QSlider *slider : {static_cast<QSlider *>(slider_alpha), static_cast<QSlider *>(slider_Top),
                            static_cast<QSlider *>(slider_Bottom), static_cast<QSlider *>(slider_Left),
                            static_cast<QSlider *>(slider_Right)})
        slider->setValue(0);
    spinBox_alpha->setValue(0);
    for (QDoubleSpinBox *box : {spin_Top, spin_Bottom, spin_Left, spin_Right})
        box->setValue(0);
    btn_Lock->setChecked(false);
    setEditSignalsBlocked(false);
}

void W6InputSrcArgPage::refreshFromItem()
{
    OvProgramFileItem *item = boundItem();
    if (!item) {
        showEmpty();
        return;
    }
    const st_ProgramFileInfoStru &record = item->record();
    const bool virtualItem = (item->mediaType() & virtualKind) != 0;
    for (QFrame *frame : {frame_alpha, frame_cut, frame_cutUp, frame_cutDown, frame_cutLeft, frame_cutRight})
        frame->setVisible(!virtualItem);
    setEditSignalsBlocked(true);
    label_nameText->setText(record.name);
    OvRenderRectBase *rect = item->renderRect();
    const PointRect corners = rect ? rect->dstRect() : record.position;
    lineEdit_X->setText(QString::number(std::lround(corners.pt[0].x)));
    lineEdit_Y->setText(QString::number(std::lround(corners.pt[0].y)));
    float top = 0, left = 0;
    OvPointRectGeometry::sideLengths(corners, top, left);
    lineEdit_W->setText(QString::number(std::lround(top)));
    lineEdit_H->setText(QString::number(std::lround(left)));
    (record.lostSigSrcState != 0 ? radio_stopLastFrame : radio_blackScreen)->setChecked(true);
    const bool locked = item->isLocked();
    btn_Lock->setChecked(locked);
    btn_Lock->setToolTip(locked ? tr("解锁") : tr("锁定"));
    setEnabled(true);
    for (QFrame *frame : {frame_layer, frame_sigLost, frame_pos, frame_size})
        frame->setEnabled(!locked);
    showEffects(item);
    setEditSignalsBlocked(false);
}

// A row whose effect the rectangle lacks is disabled and its list empty,
// so no edit can send another item's values.
void W6InputSrcArgPage::showEffects(OvProgramFileItem *item)
{
    const bool locked = item->isLocked();
    OvRenderEffectObj *hsla = effectOf(item, HslaEffect);
    m_opacityParams = hsla ? hsla->getParams() : QList<RenderEffectParam>();
    frame_alpha->setEnabled(!locked && hsla);
    if (hsla) {
        slider_alpha->setRange(0, 100);
        const int percent = int(std::lround(percentOf(m_opacityParams, QStringLiteral("alpha"))));
        slider_alpha->setValue(percent);
        spinBox_alpha->setValue(percent);
    }
    OvRenderEffectObj *clip = effectOf(item, ClipEffect);
    m_clipParams = clip ? clip->getParams() : QList<RenderEffectParam>();
    for (QFrame *frame : {frame_cut, frame_cutUp, frame_cutDown, frame_cutLeft, frame_cutRight})
        frame->setEnabled(!locked && clip);
    if (clip)
        applyClipParams(m_clipParams);
}

bool W6InputSrcArgPage::hasSourceSize() const
{
    OvProgramFileItem *item = boundItem();
    return item && item->record().width > 0 && item->record().height > 0;
}

int W6InputSrcArgPage::shownClipMode() const
{
    return m_clipMode == ByProportion || !hasSourceSize() ? ByProportion : ByPixels;
}

void W6InputSrcArgPage::applyClipParams(const QList<RenderEffectParam> &params)
{
    bool isInt = false;
    const int mode = paramValue(params, QStringLiteral("mode")).toInt(&isInt);
    m_clipMode = isInt ? mode : 0;
    const int shown = shownClipMode();
    applyClipMode(shown);
    (shown == ByProportion ? radio_Rate : radio_Pixel)->setChecked(true);
    // Pixels need a source size to divide by.
    radio_Pixel->setEnabled(hasSourceSize());
    radio_Pixel->setToolTip(hasSourceSize() ? QString() : tr("源尺寸未知，只能按比例裁剪"));
    const st_ProgramFileInfoStru &record = boundItem()->record();
    struct Side
    {
        const char *name;
        OvSlider *slider;
        QDoubleSpinBox *box;
        int length;
    };
    for (const Side &side : {Side{"up", slider_Top, spin_Top, record.height},
                             Side{"down", slider_Bottom, spin_Bottom, record.height},
                             Side{"left", slider_Left, spin_Left, record.width},
                             Side{"right", slider_Right, spin_Right, record.width}}) {
        const float percent = percentOf(params, QLatin1String(side.name));
        const double value = shown == ByProportion ? double(percent) : side.length * double(percent) / 100.0;
        side.slider->setValue(int(value));
        side.box->setValue(value);
    }
}

void W6InputSrcArgPage::applyClipMode(int mode)
{
    OvProgramFileItem *item = boundItem();
    if (!item)
        return;
    const bool proportion = mode == ByProportion;
    const int height = proportion ? 100 : item->record().height;
    const int width = proportion ? 100 : item->record().width;
    for (OvSlider *slider : {slider_Top, slider_Bottom})
        slider->setRange(0, height);
    for (OvSlider *slider : {slider_Left, slider_Right})
        slider->setRange(0, width);
    for (QDoubleSpinBox *box : {spin_Top, spin_Bottom, spin_Left, spin_Right}) {
        box->setDecimals(proportion ? 4 : 0);
        const bool vertical = box == spin_Top || box == spin_Bottom;
        box->setRange(0, vertical ? height : width);
    }
}

// ------------------------------------------------------------- edits

void W6InputSrcArgPage::changeClipSide(const char *side, double value, bool vertical)
{
    OvProgramFileItem *item = boundItem();
    if (!item)
        return;
    const int length = vertical ? item->record().height : item->record().width;
    const double fraction = shownClipMode() == ByProportion ? value / 100.0 : value / length;
    setParam(m_clipParams, QLatin1String(side), fraction);
    sendEffect(ClipEffect);
}

void W6InputSrcArgPage::changeOpacity(double percent)
{
    if (!boundItem())
        return;
    setParam(m_opacityParams, QStringLiteral("alpha"), percent / 100.0);
    sendEffect(HslaEffect);
}

void W6InputSrcArgPage::sendEffect(int type)
{
    OvProgramFileItem *item = boundItem();
    const QList<RenderEffectParam> &params = type == HslaEffect ? m_opacityParams : m_clipParams;
    // An empty list is an effect the rectangle does not have.
    if (item && !params.isEmpty())
        OvProgramFileEffects::executeModifyEffect(item, effectPack(type, params));
}

void W6InputSrcArgPage::onClipModeChange()
{
    if (!boundItem())
        return;
    m_clipMode = radio_Pixel->isChecked() && hasSourceSize() ? ByPixels : ByProportion;
    setParam(m_clipParams, QStringLiteral("mode"), m_clipMode);
    sendEffect(ClipEffect);
}

void W6InputSrcArgPage::onRstCut()
{
    if (!boundItem())
        return;
    for (const char *side : {"left", "up", "right", "down"})
        setParam(m_clipParams, QLatin1String(side), 0.0);
    sendEffect(ClipEffect);
}

void W6InputSrcArgPage::onLostSigSrcState()
{
    OvProgramFileItem *item = boundItem();
    if (!item)
        return;
    st_ProgramFileInfoStru record = item->record();
    record.lostSigSrcState = radio_stopLastFrame->isChecked() ? 1 : 0;
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::BaseSetting>(
        item->guid(), qint64(CmdImpl::ProgramFile::BaseSetting::LostSignal), record, QMap<int, bool>()));
}

void W6InputSrcArgPage::onBtnLockClicked()
{
    if (OvProgramFileItem *item = boundItem())
        OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::Lock>(item->guid(), btn_Lock->isChecked()));
}

void W6InputSrcArgPage::onPositionChange()
{
    commitPosition(sender());
}

void W6InputSrcArgPage::commitPosition(QObject *field)
{
    OvProgramFileItem *item = boundItem();
    OvRenderRectBase *rect = item ? item->renderRect() : nullptr;
    if (!rect)
        return;
    PointRect corners = rect->dstRect();
    const float angle = rect->angle();
    if (field == lineEdit_X || field == lineEdit_Y) {
        OvPointRectGeometry::translate(corners, lineEdit_X->text().toFloat() - corners.pt[0].x,
                                       lineEdit_Y->text().toFloat() - corners.pt[0].y);
    } else {
        const float width = lineEdit_W->text().toFloat();
        const float height = lineEdit_H->text().toFloat();
        // A window of no width or height is no window: the field shows the
        // size the item has.
        if (width <= 0 || height <= 0) {
            refreshFromItem();
            return;
        }
        corners = OvPointRectGeometry::makeRotatedPointRect(corners.pt[0], angle, width, height);
    }
    if (std::memcmp(&corners, &rect->dstRect(), sizeof corners) == 0)
        return;
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::ChangeRenderRect>(
        QList<OvRenderEditChangeItem>{{item->guid(), corners, angle}}));
}

void W6InputSrcArgPage::onLayerButton(QAbstractButton *button)
{
    const std::pair<QAbstractButton *, int> commands[] = {
        {btnMoveToTopLayer, ToTop}, {btnMoveToButtonLayer, ToBottom}, {btnMoveUpLayer, Up}, {btnMoveDownLayer, Down}};
    for (const auto &[layerButton, command] : commands)
        if (button == layerButton)
            runMenuCommand(command);
}

// ------------------------------------------------------------- slider holds

void W6InputSrcArgPage::pressSlider(QObject *slider)
{
    m_heldSlider = slider;
    OvConfiger::instance()->setConfigValue(canvasHoldKey, true);
}

// Ends a hold however it ends, and brings the device up to date with the
// effect of the slider that was held. The end is queued behind the effect
// reports the drag's steps posted, so that those still find the canvas held
// and only the final send writes the device.
void W6InputSrcArgPage::releaseSlider()
{
    if (!m_heldSlider)
        return;
    const int type = m_heldSlider == slider_alpha ? HslaEffect : ClipEffect;
    m_heldSlider = nullptr;
    QMetaObject::invokeMethod(this, [this, type] { endHold(type); }, Qt::QueuedConnection);
}

void W6InputSrcArgPage::endHold(int type)
{
    if (m_heldSlider)
        return;   // a new hold began meanwhile
    OvConfiger::instance()->setConfigValue(canvasHoldKey, false);
    sendEffect(type);
}

bool W6InputSrcArgPage::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // A quick second press arrives as a double click: it holds the slider too.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::LeftButton)
            pressSlider(watched);
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::UngrabMouse:
        if (watched == m_heldSlider)
            releaseSlider();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void W6InputSrcArgPage::hideEvent(QHideEvent *event)
{
    releaseSlider();
    QWidget::hideEvent(event);
}

void W6InputSrcArgPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        releaseSlider();
    QWidget::changeEvent(event);
}
