#include "features/creation/OvAddCaptureMediaDlg.h"

#include "dialogs/OvTipDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace CaptureFormHelpers {

QComboBox *list(const char *name)
{
    auto *box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setEditable(false);
    return box;
}

// The distinct texts of a set, in its order.
QStringList distinct(const QStringList &texts)
{
    QStringList kept = texts;
    kept.removeDuplicates();
    return kept;
}

} // namespace CaptureFormHelpers

using namespace CaptureFormHelpers;

QString OvAddCaptureMediaDlg::defaultText()
{
    return tr("默认");
}

QString OvAddCaptureMediaDlg::noneText()
{
    return tr("空");
}

OvAddCaptureMediaDlg::OvAddCaptureMediaDlg(QWidget *parent)
    : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvAddCaptureMediaDlg"));
    setWindowTitle(QString());
    resize(434, 234);
    OvCaptureSourceLists *lists = OvCaptureSourceLists::instance();
    m_videos = lists->videoDevices();
    m_audios = lists->audioDevices();
    m_cards = lists->cards();
    buildForm();
    fillDeviceLists();
    connectLists();
}

OvAddCaptureMediaDlg::~OvAddCaptureMediaDlg() = default;

void OvAddCaptureMediaDlg::buildForm()
{
    setStyleSheet(QStringLiteral("QLabel { color: white; }"));
    auto *grid = new QGridLayout(this);
    editName = new QLineEdit;
    editName->setObjectName(QStringLiteral("editName"));
    cmbDevice = list("cmbDevice");
    cmbInput = list("cmbInput");
    cmbColor = list("cmbColor");
    cmbResolusion = list("cmbResolusion");
    cmbFPS = list("cmbFPS");
    cmbAudio = list("cmbAudio");
    btn_Sett = new QPushButton(tr("参数设置"));
    btn_Sett->setObjectName(QStringLiteral("btn_Sett"));
    btn_Sett->setStyleSheet(QStringLiteral("background:#257FED; color:white; border-radius: 5px;"));
    btn_Sett->setMinimumHeight(24);
    const QList<QPair<QString, QWidget *>> rows{
        {tr("名称  "), editName},       {tr("设备  "), cmbDevice}, {tr("输入  "), cmbInput},
        {tr("色彩  "), cmbColor},       {tr("分辨率  "), cmbResolusion}, {tr("帧率  "), cmbFPS},
        {tr("音频"), cmbAudio},
    };
    for (int row = 0; row < rows.size(); ++row) {
        auto *label = new QLabel(rows.at(row).first);
        label->setBuddy(rows.at(row).second);
        grid->addWidget(label, row, 0);
        grid->addWidget(rows.at(row).second, row, 1);
    }
    grid->addWidget(btn_Sett, 1, 2);
    grid->setColumnStretch(1, 1);
}

void OvAddCaptureMediaDlg::fillDeviceLists()
{
    for (const CaptureLists::VideoDevice &device : m_videos)
        cmbDevice->addItem(device.friendlyName);
    for (const CaptureLists::Card &card : m_cards)
        cmbDevice->addItem(card.name);
    cmbAudio->addItem(noneText());
    for (const CaptureLists::AudioDevice &audio : m_audios)
        cmbAudio->addItem(audio.friendlyName);
    if (!m_videos.isEmpty())
        editName->setText(m_videos.first().friendlyName);
    cmbDevice->setCurrentIndex(cmbDevice->count() > 0 ? 0 : -1);
    onSelectedDevChanged(0);
}

void OvAddCaptureMediaDlg::connectLists()
{
    connect(cmbDevice, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &OvAddCaptureMediaDlg::onSelectedDevChanged);
    connect(cmbFPS, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { onFpsIndexChanged(cmbFPS->itemText(index)); });
    connect(cmbResolusion, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { onResolusionIndexChanged(cmbResolusion->itemText(index)); });
    connect(cmbColor, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { onColorIndexChanged(cmbColor->itemText(index)); });
    connect(btn_Sett, &QPushButton::clicked, this, &OvAddCaptureMediaDlg::onSetDevice);
}

void OvAddCaptureMediaDlg::clearFormatLists()
{
    const QSignalBlocker resolutions(cmbResolusion);
    const QSignalBlocker rates(cmbFPS);
    for (QComboBox *box : {cmbInput, cmbColor, cmbResolusion, cmbFPS, cmbAudio})
        box->clear();
    cmbAudio->addItem(noneText());
}

void OvAddCaptureMediaDlg::onSelectedDevChanged(int index)
{
    if (index < 0)
        return;
    clearFormatLists();
    if (index >= cmbDevice->count())
        return;
    editName->setText(cmbDevice->itemText(index));
    if (index < m_videos.size())
        fillVideoDevice(m_videos.at(index));
    else
        fillCard(m_cards.at(index - m_videos.size()));
}

void OvAddCaptureMediaDlg::fillVideoDevice(const CaptureLists::VideoDevice &device)
{
    cmbInput->addItem(defaultText());
    cmbColor->addItem(defaultText());
    cmbFPS->addItem(defaultText());
    cmbResolusion->addItem(defaultText());
    for (const CaptureLists::VideoMode &mode : device.modes)
        if (mode.width != 0)
            cmbResolusion->addItem(QStringLiteral("%1*%2").arg(mode.width).arg(mode.height));
    // The rate offered is the first (largest) format's, when it is below 100.
    if (!device.modes.isEmpty() && device.modes.first().frameInterval != 0) {
        const qint32 rate = 10000000 / device.modes.first().frameInterval;
        if (rate < 100)
            cmbFPS->addItem(QString::number(rate));
    }
    for (const CaptureLists::AudioDevice &audio : m_audios)
        cmbAudio->addItem(audio.friendlyName);
}

void OvAddCaptureMediaDlg::fillCard(const CaptureLists::Card &card)
{
    cmbColor->addItem(defaultText());
    cmbFPS->addItem(defaultText());
    cmbResolusion->addItem(defaultText());
    for (const CaptureLists::Card &each : m_cards)
        cmbAudio->addItem(each.name);
    cmbInput->addItems(distinct(card.inputs));
    cmbColor->addItems(distinct(card.pixelFormats));
    cmbResolusion->addItems(distinct(card.resolutions));
    cmbFPS->addItems(distinct(card.frameRates));
}

const CaptureLists::Card *OvAddCaptureMediaDlg::currentCard() const
{
    const int card = cmbDevice->currentIndex() - m_videos.size();
    return card >= 0 && card < m_cards.size() ? &m_cards.at(card) : nullptr;
}

QStringList OvAddCaptureMediaDlg::cardModeTexts(const QString &text, bool byFrameRate) const
{
    QStringList offered;
    if (const CaptureLists::Card *card = currentCard())
        for (const CaptureLists::CardMode &mode : card->modes)
            if ((byFrameRate ? mode.frameRate : mode.resolution) == text)
                offered.append(byFrameRate ? mode.resolution : mode.frameRate);
    return offered;
}

void OvAddCaptureMediaDlg::followList(QComboBox *other, const QStringList &offered)
{
    if (offered.isEmpty() || offered.contains(other->currentText()))
        return;
    const QSignalBlocker blocked(other);
    other->setCurrentText(offered.first());
}

void OvAddCaptureMediaDlg::onFpsIndexChanged(const QString &text)
{
    if (text == defaultText()) {
        const QSignalBlocker blocked(cmbResolusion);
        cmbResolusion->setCurrentText(defaultText());
        return;
    }
    followList(cmbResolusion, cardModeTexts(text, true));
}

void OvAddCaptureMediaDlg::onResolusionIndexChanged(const QString &text)
{
    if (text == defaultText()) {
        const QSignalBlocker blocked(cmbFPS);
        cmbFPS->setCurrentText(defaultText());
        return;
    }
    followList(cmbFPS, cardModeTexts(text, false));
}

void OvAddCaptureMediaDlg::onColorIndexChanged(const QString &)
{
}

void OvAddCaptureMediaDlg::onSetDevice()
{
    if (OvCaptureSourceLists::instance()->configureDevice(cmbDevice->currentText(), this) != 0)
        OvTipDlg::information(this, tr("采集卡"), tr("该采集卡不支持参数设置!"), OvFrameDialog::Ok, OvFrameDialog::Ok);
}
