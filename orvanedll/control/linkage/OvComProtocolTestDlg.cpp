#include "control/linkage/OvComProtocolTestDlg.h"

#include "control/linkage/OvProtocolTestCommands.h"
#include "control/protocols/OvVideoProtocol.h"
#include "media/OvEffectTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QFrame>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace {

const QString commandButtonLook = QStringLiteral(
    "QPushButton{background-color:#2A2E3A;color:white;}"
    "QPushButton:hover{background-color:#4A5160;color:#FFFFFF;}"
    "QPushButton:pressed{background-color:#2A2E3A;color:#FFFFFF;}"
    "QPushButton:disabled{background-color:#2A2E3A;color:rgb(128,128,128);}");

// The model codes of the configuration frame, by the index of "comboBox".
constexpr int modelCodes[] = {0x00, 0x55, 0x88, 0xAA};
enum Model { L3, J7, J4, WD500 };

// The last value each effect knob reported, kept for the whole process.
std::optional<int> &lastKnobValue(int knob)
{
    static std::optional<int> lastKnob1Value;
    static std::optional<int> lastKnob2Value;
    return knob == 1 ? lastKnob1Value : lastKnob2Value;
}

} // namespace

OvComProtocolTestDlg::OvComProtocolTestDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    buildForm();
    setStyleSheet(QStringLiteral("background-color:#2A2E3A;"));
    buttonStyle = commandButtonLook;
    serialDevice.setProtocol(new OvVideoProtocol(&serialDevice));
    netDevice.setProtocol(new OvVideoProtocol(&netDevice));
    connectCommands();
    connectEffects();
    connectTextCommands();
    for (QObject *row : scrollAreaWidgetContents->children())
        for (QPushButton *button : row->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
            button->setStyleSheet(buttonStyle);
    disableCommands();
    connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &OvComProtocolTestDlg::disableCommands);
    connect(comboBoxType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OvComProtocolTestDlg::disableCommands);
}

OvComProtocolTestDlg::~OvComProtocolTestDlg()
{
    // Each protocol leaves the bus before its device deletes it.
    netDevice.release();
    serialDevice.release();
}

QFrame *OvComProtocolTestDlg::addRow(QLayout *into, const char *name)
{
    auto *row = new QFrame;
    row->setObjectName(QLatin1String(name));
    row->setFrameShape(QFrame::StyledPanel);
    row->setFrameShadow(QFrame::Raised);
    row->setFixedHeight(32);
    new QHBoxLayout(row);
    into->addWidget(row);
    return row;
}

QPushButton *OvComProtocolTestDlg::addButton(QFrame *row, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, row);
    button->setObjectName(QLatin1String(name));
    row->layout()->addWidget(button);
    return button;
}

namespace {

QLabel *addLabel(QFrame *row, const char *name, const QString &text = QString())
{
    auto *label = new QLabel(text, row);
    label->setObjectName(QLatin1String(name));
    row->layout()->addWidget(label);
    return label;
}

QComboBox *addCombo(QFrame *row, const char *name, const QStringList &items, int minimumWidth)
{
    auto *box = new QComboBox(row);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    if (minimumWidth > 0)
        box->setMinimumWidth(minimumWidth);
    row->layout()->addWidget(box);
    return box;
}

QSpinBox *addSpin(QFrame *row, const char *name, int highest = 99)
{
    auto *box = new QSpinBox(row);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, highest);
    row->layout()->addWidget(box);
    return box;
}

void addSpacer(QFrame *row, QSizePolicy::Policy policy = QSizePolicy::Fixed)
{
    static_cast<QHBoxLayout *>(row->layout())->addSpacerItem(new QSpacerItem(20, 20, policy, QSizePolicy::Minimum));
}

} // namespace

void OvComProtocolTestDlg::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvComProtocolTestDlg"));
    setWindowTitle(tr("OvComProtocolTestDlg"));
    resize(788, 522);
    auto *page = new QVBoxLayout(this);

    QFrame *header = addRow(page, "frame_10");
    addLabel(header, "label_3");
    addLabel(header, "label_13", tr("硬件;"));
    comboBox = addCombo(header, "comboBox", {QStringLiteral("L3"), QStringLiteral("J7"), QStringLiteral("J4"),
                                             QStringLiteral("WD500")}, 69);
    addSpacer(header);
    addLabel(header, "label_14", tr("方式:"));
    comboBoxType = addCombo(header, "comboBoxType", {tr("串口"), tr("网口")}, 69);
    addSpacer(header);
    btnCfg = addButton(header, "btnCfg", tr("发送配置"));
    addSpacer(header, QSizePolicy::Expanding);

    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *rows = new QVBoxLayout(scrollAreaWidgetContents);
    scrollArea->setWidget(scrollAreaWidgetContents);
    page->addWidget(scrollArea);

    QFrame *black = addRow(rows, "frame");
    addLabel(black, "label");
    addButton(black, "btnBlackScreen", tr("黑屏"));
    addButton(black, "btnUnBlackScreen", tr("取消黑屏"));
    addButton(black, "btnBlackScreenReverse", tr("黑屏/取消黑屏"));

    QFrame *play = addRow(rows, "frame_2");
    addLabel(play, "label_2");
    comboBoxMode = addCombo(play, "comboBoxMode", {tr("当前模式"), tr("实时模式"), tr("预编模式")}, 80);
    addButton(play, "btnPlay", tr("播放"));
    addButton(play, "btnPause", tr("暂停"));
    addButton(play, "btnStop", tr("停止"));

    QFrame *mute = addRow(rows, "frame_3");
    addButton(mute, "btnMute", tr("静音"));
    addButton(mute, "btnDeMute", tr("取消静音"));
    addButton(mute, "btnMuteRev", tr("静音/取消"));

    QFrame *displays = addRow(rows, "frame_4");
    addButton(displays, "btnOpenDisp", tr("打开显示口"));
    addButton(displays, "btnCloseDisp", tr("关闭显示口"));

    QFrame *plans = addRow(rows, "frame_5");
    addLabel(plans, "label_4", tr("组："))->setBuddy(spinBoxGroup = addSpin(plans, "spinBoxGroup"));
    addLabel(plans, "label_5", tr("号："))->setBuddy(spinBoxIndex = addSpin(plans, "spinBoxIndex"));
    addButton(plans, "btnCallKV", tr("调用主KV"));
    addButton(plans, "btnSwitchGroup", tr("切预案组"));
    addButton(plans, "btnCallPreplanByIndex", tr("按个数调用预案"));
    addButton(plans, "btnCallPreplanByGroup", tr("按组调用预案"));

    QFrame *switching = addRow(rows, "frame_6");
    addLabel(switching, "label_6");
    addButton(switching, "btnCut", tr("直切"));
    addButton(switching, "btnTake", tr("淡入淡出"));

    QFrame *project = addRow(rows, "frame_7");
    addLabel(project, "label_7");
    spinBoxProjectIndex = addSpin(project, "spinBoxProjectIndex", highestProject);
    addButton(project, "btnLoadProjiect", tr("加载工程"));

    frame_8 = addRow(rows, "frame_8");
    addLabel(frame_8, "label_8");
    addLabel(frame_8, "label_9", tr("特效操作(J4)："));
    comboBoxEffets = addCombo(frame_8, "comboBoxEffets", {}, 0);
    addButton(frame_8, "btnEffectAdd", tr("添加特效"));
    addButton(frame_8, "btnEffectRemove", tr("删除特效"));
    addLabel(frame_8, "label_10", tr("  特效参数 "));
    slider = new QSlider(Qt::Horizontal, frame_8);
    slider->setObjectName(QStringLiteral("slider"));
    frame_8->layout()->addWidget(slider);

    frame_9 = addRow(rows, "frame_9");
    addLabel(frame_9, "label_11");
    addLabel(frame_9, "label_12", tr("特效操作(J7/WD500)："));
    for (int i = 0; i < 8; ++i) {
        auto *box = new QCheckBox(QString::number(i + 1), frame_9);
        box->setObjectName(QStringLiteral("checkBox%1").arg(i));
        frame_9->layout()->addWidget(box);
        effectBoxes.append(box);
    }
    addButton(frame_9, "btnEffects", tr("特效使能"));
    for (QDial **dial : {&dial0, &dial1}) {
        *dial = new QDial(frame_9);
        (*dial)->setObjectName(dial == &dial0 ? QStringLiteral("dial0") : QStringLiteral("dial1"));
        (*dial)->setFixedSize(30, 30);
        frame_9->layout()->addWidget(*dial);
    }

    QFrame *footer = addRow(page, "frame_11");
    addLabel(footer, "label_15");
    addLabel(footer, "label_16", tr("海南项目;"));
    addButton(footer, "btnHNPlay", tr("播放"));
    addButton(footer, "btnHNPause", tr("暂停"));
    addSpacer(footer);
    spinBoxHN = addSpin(footer, "spinBoxHN");
    // Each label says what its button sends: the cue and "run", or the cue.
    addButton(footer, "btnHNJumpPlay", tr("跳转到预案并播放"));
    addButton(footer, "btnHNJump", tr("跳转到预案"));
    addSpacer(footer, QSizePolicy::Expanding);
}

int OvComProtocolTestDlg::spinValue(QSpinBox *box) const
{
    return box->text().toInt();
}

int OvComProtocolTestDlg::effectMask() const
{
    int mask = 0;
    for (int i = 0; i < effectBoxes.size(); ++i)
        if (effectBoxes.at(i)->isChecked())
            mask |= 1 << i;
    return mask;
}

void OvComProtocolTestDlg::connectCommands()
{
    using Maker = std::function<QList<int>()>;
    const auto n = [this] { return spinValue(spinBoxIndex); };
    const QList<QPair<const char *, Maker>> buttons{
        {"btnBlackScreen", [] { return QList<int>{1}; }},
        {"btnUnBlackScreen", [] { return QList<int>{2}; }},
        {"btnBlackScreenReverse", [] { return QList<int>{3}; }},
        {"btnMute", [] { return QList<int>{4, 0xAA, 0}; }},
        {"btnDeMute", [] { return QList<int>{4, 0x55, 0}; }},
        {"btnMuteRev", [] { return QList<int>{4, 0, 0}; }},
        {"btnPlay", [this] { return QList<int>{5, comboBoxMode->currentIndex(), 0}; }},
        {"btnPause", [this] { return QList<int>{6, comboBoxMode->currentIndex(), 0}; }},
        {"btnStop", [this] { return QList<int>{7, comboBoxMode->currentIndex(), 0}; }},
        {"btnOpenDisp", [] { return QList<int>{8, 0xAA, 0}; }},
        {"btnCloseDisp", [] { return QList<int>{8, 0x55, 0}; }},
        {"btnCallKV", [this, n] { return QList<int>{9, n() + 1, m_sentCount % 256}; }},
        {"btnSwitchGroup", [n] { return QList<int>{10, n() / 256, n() % 256}; }},
        {"btnCallPreplanByGroup",
         [this, n] { return QList<int>{11, n() + 0x11, 0x0A, 0, spinValue(spinBoxGroup), 0}; }},
        {"btnCallPreplanByIndex", [n] { return QList<int>{12, n() + 0x11, 0x0A, 0, 0, 0}; }},
        {"btnLoadProjiect", [this] { return QList<int>{13, 0, spinValue(spinBoxProjectIndex) + 1, 0x0A, 0, 0, 0}; }},
        {"btnCut", [] { return QList<int>{14, 1, 0}; }},
        {"btnTake", [] { return QList<int>{14, 0, 0}; }},
        {"btnEffectAdd", [this] { return QList<int>{15, comboBoxEffets->currentIndex() + 1, 1}; }},
        {"btnEffectRemove", [this] { return QList<int>{15, comboBoxEffets->currentIndex() + 1, 0}; }},
        {"btnEffects", [this] { return QList<int>{17, 0, effectMask(), 0}; }},
    };
    for (const auto &entry : buttons) {
        auto *button = findChild<QPushButton *>(QLatin1String(entry.first));
        const Maker make = entry.second;
        connect(button, &QPushButton::clicked, this, [this, make] { sendTestFrame(make()); });
    }
    connect(btnCfg, &QPushButton::clicked, this, &OvComProtocolTestDlg::onConfigure);
}

void OvComProtocolTestDlg::connectEffects()
{
    for (const OvEffectTypeEntry &entry : g_EffectStringList())
        comboBoxEffets->addItem(entry.name);
    slider->setRange(0, 4050);
    slider->setSingleStep(1);
    connect(slider, &QSlider::valueChanged, this, [this](int v) {
        sendTestFrame({16, comboBoxEffets->currentIndex() + 1, v / 256, v % 256});
    });
    connect(dial0, &QDial::valueChanged, this, [this](int value) { onKnob(1, value); });
    connect(dial1, &QDial::valueChanged, this, [this](int value) { onKnob(2, value); });
}

void OvComProtocolTestDlg::connectTextCommands()
{
    const auto cue = [this] { return QStringLiteral("gotoControlCue\"%1\"").arg(spinValue(spinBoxHN)); };
    connect(findChild<QPushButton *>(QStringLiteral("btnHNPlay")), &QPushButton::clicked, this,
            [this] { sendText(QStringLiteral("run")); });
    connect(findChild<QPushButton *>(QStringLiteral("btnHNPause")), &QPushButton::clicked, this,
            [this] { sendText(QStringLiteral("halt")); });
    connect(findChild<QPushButton *>(QStringLiteral("btnHNJumpPlay")), &QPushButton::clicked, this, [this, cue] {
        sendText(cue());
        sendText(QStringLiteral("run"));
    });
    connect(findChild<QPushButton *>(QStringLiteral("btnHNJump")), &QPushButton::clicked, this,
            [this, cue] { sendText(cue()); });
}

void OvComProtocolTestDlg::sendText(const QString &text)
{
    netDevice.handleTextCommands(text.toUtf8(), QHostAddress(QHostAddress::LocalHost));
}

void OvComProtocolTestDlg::onKnob(int knob, int value)
{
    std::optional<int> &last = lastKnobValue(knob);
    if (!last)
        last = value;
    const int previous = *last;
    last = value;
    if (value == previous)
        return;
    sendTestFrame({18, effectMask(), knob, value > previous ? 1 : 0, 0, 0});
}

void OvComProtocolTestDlg::onConfigure()
{
    scrollArea->setEnabled(true);
    frame_8->setEnabled(false);
    frame_9->setEnabled(false);
    const int model = qBound(0, comboBox->currentIndex(), 3);
    if (model == J4)
        frame_8->setEnabled(true);
    else if (model == J7 || model == WD500)
        frame_9->setEnabled(true);
    sendTestFrame({0, modelCodes[model], 0});
}

void OvComProtocolTestDlg::disableCommands()
{
    scrollArea->setEnabled(false);
}

QByteArray OvComProtocolTestDlg::composeFrame(const QList<int> &command)
{
    const auto head = protocolTestCommands().constFind(command.value(0, -1));
    if (command.isEmpty() || head == protocolTestCommands().cend())
        return QByteArray();
    QByteArray frame;
    for (int value : head.value())
        frame.append(char(value & 0xFF));
    for (int i = 1; i < command.size(); ++i)
        frame.append(char(command.at(i) & 0xFF));
    quint8 sum = 0;
    for (char byte : frame)
        sum = quint8(sum + quint8(byte));
    frame.append(char(sum));
    frame.append("\r\n", 2);
    return frame;
}

void OvComProtocolTestDlg::sendTestFrame(const QList<int> &command)
{
    ++m_sentCount;
    const QByteArray frame = composeFrame(command);
    if (frame.isEmpty())
        return;
    if (comboBoxType->currentIndex() == 1)
        netDevice.onPortResponse(frame);
    else
        serialDevice.onPortResponse(frame);
}
