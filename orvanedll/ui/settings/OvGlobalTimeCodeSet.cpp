#include "ui/settings/OvGlobalTimeCodeSet.h"
#include "ui/settings/OvMidiOutputNames.h"

#include "ui/settings/OvAudioInList.h"
#include "ui/settings/OvMidiInList.h"
#include "ui/settings/OvMidiOutList.h"
#include "ui/settings/OvSettingsForm.h"

#include "dialogs/OvTipDlg.h"
#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvMsgEngine.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"
#include "windowfilters/OvRowBackground.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>


using namespace OvSettingsForm;

namespace {
const QString receiveModeKey = QStringLiteral("TimeCodeMode");
const QString mtcNameKey = QStringLiteral("MTCDeviceName");
const QString ltcNameKey = QStringLiteral("LTCDeviceName");
const QString mtcOffsetKey = QStringLiteral("MTCOffset");
const QString ltcOffsetKey = QStringLiteral("LTCOffset");
const QString outObjectKey = QStringLiteral("MTCOutObj");
const QString outFpsKey = QStringLiteral("MTCOutFPS");
const QString outDevicesKey = QStringLiteral("MTCOutDevs");
const char *const deviceIdProperty = "devID";
constexpr int rescanMs = 5000;

void selectByData(QComboBox *list, int value)
{
    list->setCurrentIndex(qMax(0, list->findData(value)));
}

QLabel *fixedLabel(QWidget *parent, const QString &text)
{
    return label(parent, text, 80);
}
}

OvGlobalTimeCodeSet::OvGlobalTimeCodeSet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvGlobalTimeCodeSet"));
    buildForm();
}

void OvGlobalTimeCodeSet::buildForm()
{
    auto *page = new QVBoxLayout(this);
    QGroupBox *receive = group(page, this, "groupBox", tr("时间码接收"));
    auto *receiveRows = static_cast<QVBoxLayout *>(receive->layout());
    rbMtc = radioButton(receive, "rbMtc", QStringLiteral("MTC"));
    rbLtc = radioButton(receive, "rbLtc", QStringLiteral("LTC"));
    row(receiveRows, receive, {fixedLabel(receive, tr("模式：")), rbMtc, rbLtc});
    cbMidi = new QComboBox(receive);
    cbMidi->setObjectName(QStringLiteral("cbMidi"));
    cbMidi->setFixedWidth(420);
    row(receiveRows, receive, {fixedLabel(receive, tr("输入设备：")), cbMidi});
    sbOffset = new QDoubleSpinBox(receive);
    sbOffset->setObjectName(QStringLiteral("sbOffset"));
    sbOffset->setDecimals(1);
    sbOffset->setRange(-100.0, 100.0);
    sbOffset->setSingleStep(0.1);
    row(receiveRows, receive, {fixedLabel(receive, tr("时间偏移：")), sbOffset, label(receive, tr("秒"))});

    QGroupBox *send = group(page, this, "groupBox_2", tr("时间码发送"));
    auto *sendRows = static_cast<QVBoxLayout *>(send->layout());
    cbSndOjb = new QComboBox(send);
    cbSndOjb->setObjectName(QStringLiteral("cbSndOjb"));
    row(sendRows, send, {fixedLabel(send, tr("发送对象：")), cbSndOjb});
    listWidget = new QListWidget(send);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setMinimumSize(420, 210);
    listWidget->setFixedWidth(420);
    listWidget->setFrameShape(QFrame::NoFrame);
    QHBoxLayout *outputs = row(sendRows, send, {fixedLabel(send, tr("输出设备：")), listWidget});
    outputs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cbFps = new QComboBox(send);
    cbFps->setObjectName(QStringLiteral("cbFps"));
    row(sendRows, send, {fixedLabel(send, tr("输出帧率：")), cbFps, label(send, QStringLiteral("fps"))});

    // The MIDI mapping editor binds commands to the same MIDI inputs.
    QGroupBox *mapping = group(page, this, "groupBox_3", tr("MIDI控制"));
    btnMidiMapping = new QPushButton(tr("MIDI映射"), mapping);
    btnMidiMapping->setObjectName(QStringLiteral("btnMidiMapping"));
    btnMidiMapping->setMinimumWidth(100);
    const bool editorThere = hasMenuCommand(midiMappingCommand);
    btnMidiMapping->setEnabled(editorThere);
    if (!editorThere)
        btnMidiMapping->setToolTip(tr("MIDI映射不可用"));
    row(static_cast<QVBoxLayout *>(mapping->layout()), mapping,
        {fixedLabel(mapping, tr("按键绑定：")), btnMidiMapping});
    connect(btnMidiMapping, &QPushButton::clicked, this, [] { runMenuCommand(midiMappingCommand); });
    page->addStretch();
    connect(cbMidi, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OvGlobalTimeCodeSet::on_cbMidi_currentIndexChanged);
    connect(sbOffset, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &OvGlobalTimeCodeSet::on_sbOffset_valueChanged);
}

void OvGlobalTimeCodeSet::loadParam(const QVariantMap &settings, int role, bool isLocal)
{
    m_settings = settings;
    m_role = role;
    m_isLocal = isLocal;
    const auto value = [&settings](const QString &key) { return plain(settings.value(key)); };
    m_mtcName = value(mtcNameKey).toString();
    m_ltcName = value(ltcNameKey).toString();
    m_mtcOffset = value(mtcOffsetKey).toInt();
    m_ltcOffset = value(ltcOffsetKey).toInt();
    const QSignalBlocker quiet(cbMidi);
    cbMidi->addItem(tr("无"));
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    m_modeGroup->addButton(rbMtc, MtcMode);
    m_modeGroup->addButton(rbLtc, LtcMode);
    connect(m_modeGroup, QOverload<int, bool>::of(&QButtonGroup::buttonToggled), this,
            &OvGlobalTimeCodeSet::switchMode);
    (value(receiveModeKey).toInt() != 0 ? rbLtc : rbMtc)->setChecked(true);
    cbFps->addItem(QStringLiteral("24"), 0);
    cbFps->addItem(QStringLiteral("25"), 1);
    cbFps->addItem(QStringLiteral("30"), 3);
    selectByData(cbFps, value(outFpsKey).toInt());
    cbSndOjb->addItem(tr("预案计时"), 0);
    cbSndOjb->addItem(tr("文件播放进度"), 1);
    cbSndOjb->addItem(tr("无"), 2);
    selectByData(cbSndOjb, value(outObjectKey).toInt());
    createRowStripeFilter(30, listWidget->viewport());
    fillOutputs();
    connectDevices();
    // Devices plugged in or out while the page is open show up in its lists.
    m_rescan = new QTimer(this);
    connect(m_rescan, &QTimer::timeout, this, [] {
        OvMidiInList::instance()->enumerate();
        OvMidiOutList::instance()->enumerate();
        OvAudioInList::instance()->enumerate();
    });
}

void OvGlobalTimeCodeSet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The audio inputs are probed when the page is first shown, not when the
    // settings dialog builds its pages: the probe takes most of the
    // dialog's opening time, and most openings are for another page.
    if (!m_rescan->isActive()) {
        OvAudioInList::instance()->enumerate();
        m_rescan->start(rescanMs);
    }
}

void OvGlobalTimeCodeSet::connectDevices()
{
    OvMidiInList *midiIn = OvMidiInList::instance();
    OvMidiOutList *midiOut = OvMidiOutList::instance();
    OvAudioInList *audioIn = OvAudioInList::instance();
    connect(midiIn, &OvTimeCodeDeviceFamily::deviceChanged, this, &OvGlobalTimeCodeSet::onMidiInDeviceChanged);
    connect(midiOut, &OvTimeCodeDeviceFamily::deviceChanged, this, &OvGlobalTimeCodeSet::onMidiOutDeviceChanged);
    connect(midiOut, &OvTimeCodeDeviceFamily::deviceOpended, this, &OvGlobalTimeCodeSet::onMidiOutDeviceOpended);
    connect(midiOut, &OvTimeCodeDeviceFamily::deviceClosed, this, &OvGlobalTimeCodeSet::onMidiOutDeviceClosed);
    connect(audioIn, &OvTimeCodeDeviceFamily::deviceChanged, this, &OvGlobalTimeCodeSet::onAudioInDeviceChanged);
}

int OvGlobalTimeCodeSet::currentMode() const
{
    return m_modeGroup && m_modeGroup->checkedId() == LtcMode ? LtcMode : MtcMode;
}

void OvGlobalTimeCodeSet::switchMode(int id, bool ticked)
{
    if (ticked)
        fillInputs(id);
}

void OvGlobalTimeCodeSet::fillInputs(int mode)
{
    const QSignalBlocker quietList(cbMidi);
    const QSignalBlocker quietOffset(sbOffset);
    cbMidi->clear();
    cbMidi->addItem(tr("无"));
    OvTimeCodeDeviceFamily *devices =
        mode == LtcMode ? static_cast<OvTimeCodeDeviceFamily *>(OvAudioInList::instance()) : OvMidiInList::instance();
    const QMap<int, QString> names = devices->deviceNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        cbMidi->addItem(it.value(), it.key());
    const QString &chosen = mode == LtcMode ? m_ltcName : m_mtcName;
    cbMidi->setCurrentIndex(qMax(0, cbMidi->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive)));
    // Shown to one decimal; the stored milliseconds stay until edited.
    sbOffset->setValue((mode == LtcMode ? m_ltcOffset : m_mtcOffset) / 1000.0);
}

void OvGlobalTimeCodeSet::on_cbMidi_currentIndexChanged(int)
{
    (currentMode() == LtcMode ? m_ltcName : m_mtcName) = cbMidi->currentText();
}

void OvGlobalTimeCodeSet::on_sbOffset_valueChanged(double seconds)
{
    (currentMode() == LtcMode ? m_ltcOffset : m_mtcOffset) = int(seconds * 1000.0);
}

void OvGlobalTimeCodeSet::fillOutputs()
{
    listWidget->clear();
    OvMidiOutList *outputs = OvMidiOutList::instance();
    const QMap<int, QString> names = outputs->deviceNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        auto *item = new QListWidgetItem(listWidget);
        item->setData(Qt::UserRole, it.key());
        item->setSizeHint(QSize(0, 30));
        auto *tick = new OvUILIB::OvToolButton(listWidget);
        tick->setCheckable(true);
        OvUILIB::setCheckBoxStyle(tick);
        tick->setProperty(deviceIdProperty, it.key());
        tick->setText(it.value());
        tick->setChecked(outputs->isOpened(it.key()));
        connect(tick, &OvUILIB::OvToolButton::clicked, this, &OvGlobalTimeCodeSet::itemCheckBoxClicked);
        listWidget->setItemWidget(item, tick);
    }
}

void OvGlobalTimeCodeSet::tickOutput(const QVariant &id, bool ticked)
{
    for (int row = 0; row < listWidget->count(); ++row) {
        QListWidgetItem *item = listWidget->item(row);
        if (item->data(Qt::UserRole) != id)
            continue;
        if (auto *tick = qobject_cast<OvUILIB::OvToolButton *>(listWidget->itemWidget(item)))
            tick->setChecked(ticked);
        return;
    }
}

void OvGlobalTimeCodeSet::itemCheckBoxClicked(bool ticked)
{
    const QVariant id = sender() ? sender()->property(deviceIdProperty) : QVariant();
    if (ticked)
        emit midiOutDeviceOpen(id);
    else
        emit midiOutDeviceClose(id);
}

void OvGlobalTimeCodeSet::onMidiOutDeviceOpen(const QVariant &id)
{
    tickOutput(id, true);
}

void OvGlobalTimeCodeSet::onMidiOutDeviceClose(const QVariant &id)
{
    tickOutput(id, false);
}

void OvGlobalTimeCodeSet::onMidiInDeviceChanged(int kind)
{
    if (kind == OvTimeCodeDeviceFamily::MidiInKind && currentMode() == MtcMode)
        fillInputs(MtcMode);
}

void OvGlobalTimeCodeSet::onMidiOutDeviceChanged(int kind)
{
    if (kind == OvTimeCodeDeviceFamily::MidiOutKind)
        fillOutputs();
}

void OvGlobalTimeCodeSet::onMidiOutDeviceOpended(int kind, const QVariant &id)
{
    if (kind == OvTimeCodeDeviceFamily::MidiOutKind)
        tickOutput(id, true);
}

void OvGlobalTimeCodeSet::onMidiOutDeviceClosed(int kind, const QVariant &id)
{
    if (kind == OvTimeCodeDeviceFamily::MidiOutKind)
        tickOutput(id, false);
}

void OvGlobalTimeCodeSet::onAudioInDeviceChanged(int kind)
{
    if (kind == OvTimeCodeDeviceFamily::AudioInKind && currentMode() == LtcMode)
        fillInputs(LtcMode);
}

QString OvGlobalTimeCodeSet::joinOutputNames(const QStringList &names)
{
    return OvMidiOutputNames::join(names);
}

QStringList OvGlobalTimeCodeSet::splitOutputNames(const QString &joined)
{
    return OvMidiOutputNames::split(joined);
}

void OvGlobalTimeCodeSet::applyInputs(int mode, QStringList &failed)
{
    const QString chosen = cbMidi->currentText();
    // One input receives time code: every other one is closed, MIDI inputs
    // too when LTC is chosen, so no input stays open that nobody chose.
    const auto apply = [&](OvTimeCodeDeviceFamily *family, bool chosenFamily) {
        const QMap<int, QString> inputs = family->deviceNames();
        for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) {
            if (!chosenFamily || it.value() != chosen)
                family->close(it.key());
            else if (!family->open(it.key()))
                failed << it.value();
        }
    };
    apply(OvAudioInList::instance(), mode == LtcMode);
    apply(OvMidiInList::instance(), mode == MtcMode);
}

void OvGlobalTimeCodeSet::applyOutputs(QStringList &failed)
{
    OvMidiOutList *outputs = OvMidiOutList::instance();
    for (int row = 0; row < listWidget->count(); ++row) {
        QListWidgetItem *item = listWidget->item(row);
        auto *tick = qobject_cast<OvUILIB::OvToolButton *>(listWidget->itemWidget(item));
        const QVariant id = item->data(Qt::UserRole);
        if (!tick || tick->isChecked() == outputs->isOpened(id))
            continue;
        if (!tick->isChecked())
            outputs->close(id);
        else if (!outputs->open(id)) {
            failed << tick->text();
            tick->setChecked(false);
        }
    }
}

void OvGlobalTimeCodeSet::reportFailures(const QStringList &failed)
{
    if (failed.isEmpty())
        return;
    OvTipDlg::warning(QApplication::activeWindow(), tr("时间码"),
                      tr("以下设备无法打开：%1").arg(failed.join(QStringLiteral("、"))), OvFrameDialog::Ok);
}

QStringList OvGlobalTimeCodeSet::tickedOutputs() const
{
    QStringList ticked;
    for (int row = 0; row < listWidget->count(); ++row)
        if (auto *tick = qobject_cast<OvUILIB::OvToolButton *>(listWidget->itemWidget(listWidget->item(row))))
            if (tick->isChecked())
                ticked << tick->text();
    return ticked;
}

void OvGlobalTimeCodeSet::collectInput(QVariantMap &settings, int mode) const
{
    const bool ltc = mode == LtcMode;
    // A station that never chose an input reads as "无", which is shown.
    const QString nameKey = ltc ? ltcNameKey : mtcNameKey;
    const QString storedName = plain(m_settings.value(nameKey)).toString();
    if (cbMidi->currentText() != (storedName.isEmpty() ? cbMidi->itemText(0) : storedName))
        settings.insert(nameKey, cbMidi->currentText());
    putIfChanged(settings, m_settings, ltc ? ltcOffsetKey : mtcOffsetKey, ltc ? m_ltcOffset : m_mtcOffset);
}

bool OvGlobalTimeCodeSet::putChanged(QVariantMap &settings, const QString &key, int value) const
{
    if (value == plain(m_settings.value(key)).toInt())
        return false;
    settings.insert(key, value);
    return true;
}

void OvGlobalTimeCodeSet::getParam(QVariantMap &settings)
{
    if (!m_isLocal || !m_modeGroup)
        return;
    const int fps = cbFps->currentData().toInt();
    putIfChanged(settings, m_settings, outFpsKey, fps);
    const int outputObject = cbSndOjb->currentData().toInt();
    if (putChanged(settings, outObjectKey, outputObject))
        OvMsgEngine::instance()->sendMessage(outputObjectMessage, outputObject, false);
    const QStringList ticked = tickedOutputs();
    const int mode = currentMode();
    collectInput(settings, mode);
    QStringList failed;
    applyInputs(mode, failed);
    if (putChanged(settings, receiveModeKey, mode))
        OvMsgEngine::instance()->sendMessage(receiveModeMessage, OvTimeCodeMessages::Source{mode, fps}, false);
    applyOutputs(failed);
    putIfChanged(settings, m_settings, outDevicesKey, joinOutputNames(ticked));
    reportFailures(failed);
}
