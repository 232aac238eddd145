#include "ui/programeditor/OvProgramEchoContainer.h"

#include "ui/mainwindow/OvMainWindowPictures.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/programeditor/OvEchoLevelSource.h"
#include "ui/programeditor/OvProgramEchoWidget.h"

#include "commands/OvUserCallerImpl.h"
#include "kit/OvAudioIndicator.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvSwitchDetector.h"
#include "smallwidgets/OvSimpleButtonGroup.h"
#include "stage/OvStageItem.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

enum EchoPaneMessage {
    PaneVolumeSet = 1011,
    PaneMuteSet = 1012,
    PaneWorkMode = 1107,
    PaneCopyOutput = 1295,
    PaneBlackBegin = 2109,
    PaneBlackEnd = 2110,
    PaneStagePlayState = 2114,
    PaneEditForbidden = 1286,
};
const int echoPaneMessages[] = {PaneWorkMode, PaneBlackBegin, PaneBlackEnd, PaneStagePlayState, PaneVolumeSet, PaneMuteSet, PaneCopyOutput};

const QString panePictures = QStringLiteral(":/control/Resources/control/");
const char paneSliderStyle[] =
    "QSlider{background:transparent;} \tQSlider::groove:horizontal {      border: 0px solid #999999;      height: "
    "0px; /* the groove expands to the size of the slider by default. by giving it a height, it has a fixed size */ "
    "     margin: 4px 0px 4px 0px;  }  QSlider::handle:horizontal {      height: 12px;\t  width: 6px;      "
    "background: rgba(0, 0, 0, 0);\t  image:url(:/control/Resources/control/btn_yinliangtiaojie_02.png);      "
    "margin: -6px -1px -6px -1px;  }    QSlider::add-page:horizontal {\tmargin: 6px 0px;     background: #424A61;  "
    "}  QSlider::sub-page:horizontal {\tmargin: 6px 0px;      background: #218AFB;  }";

QImage panePicture(const char *name)
{
    return QImage(panePictures + QLatin1String(name));
}

// A quarter of the strip's width by its height: one of its four states.
QSize paneButtonSize(const QImage &strip)
{
    return QSize(strip.width() / 4, strip.height());
}

bool paneSetting(const char *key)
{
    return OvConfiger::instance()->getConfigBool(QString::fromLatin1(key));
}

template <class T>
const T *paneValueOf(QEvent *event)
{
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    return message ? message->valueAs<T>() : nullptr;
}

} // namespace

OvProgramEchoContainer::OvProgramEchoContainer(QWidget *parent) : QWidget(parent)
{
    OvMainWindowPictures::ensureLoaded();
    setObjectName(QStringLiteral("OvProgramEchoContainer"));
    setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    echoView = new OvProgramEchoWidget(this);
    pane = new OvSimpleButtonGroup(this);
    pane->setObjectName(QStringLiteral("echoControlPane"));
    pane->setAutoFade(false);
    buildButtons();
    buildLayout();
    connectControls();
    setCtrlPaneDisalbed(true);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        for (int id : echoPaneMessages)
            bus->subscribe(this, id);
}

OvProgramEchoContainer::~OvProgramEchoContainer()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->removeReceiver(this);
}

void OvProgramEchoContainer::buildButtons()
{
    auto makeButton = [this](const char *name, const QImage &strip) {
        auto *button = new OvUILIB::OvToolButton(pane);
        button->setObjectName(QString::fromLatin1(name));
        button->setFocusPolicy(Qt::TabFocus);
        pane->addButton(button, paneButtonSize(strip));
        return button;
    };
    const QImage switchStrip = panePicture("btn_tihuan_dis_nor_hot_press.png");
    btnSwitch = makeButton("btnSwitch", switchStrip);
    OvUILIB::setButtonImage(btnSwitch, switchStrip);
    btnSwitch->setToolTip(tr("复制输出到预编"));

    separator = new QFrame(pane);
    separator->setStyleSheet(QStringLiteral("border:1px solid rgb(60,60,60);"));
    pane->addButton(separator, QSize(1, switchStrip.width() / 4 - 2));

    const struct { const char *name; const char *off; const char *on; } transport[] = {
        {"btnPause", "btn_xiankakou_zanting_dis_nor_hot_press.png", "btn_selxiankakou_zanting_dis_nor_hot_press.png"},
        {"btnPlay", "btn_bofang_dis_nor_hot_press.png", "btn_selbofang_dis_nor_hot_press.png"},
        {"btnStop", "btn_stop_dis_nor_hot_press.png", "btn_selstop_dis_nor_hot_press.png"},
    };
    OvUILIB::OvToolButton **transportButtons[] = {&btnPause, &btnPlay, &btnStop};
    for (int i = 0; i < 3; ++i) {
        const QImage off = panePicture(transport[i].off);
        *transportButtons[i] = makeButton(transport[i].name, off);
        (*transportButtons[i])->setCheckable(true);
        OvUILIB::setCheckImagesWithText(*transportButtons[i], off, panePicture(transport[i].on));
    }
    btnPause->setToolTip(tr("暂停") + QStringLiteral("[%1]").arg(QStringLiteral("Space")));
    btnPlay->setToolTip(tr("播放") + QStringLiteral("[%1]").arg(QStringLiteral("Space")));
    btnStop->setToolTip(tr("停止"));

    const QImage muteOff = panePicture("btn_yinliang_dis_nor_hot_press.png");
    btnMute = makeButton("btnMute", muteOff);
    btnMute->setCheckable(true);
    OvUILIB::setCheckImages(btnMute, muteOff, panePicture("btn_yinliangjing_dis_nor_hot_press.png"));
    btnMute->setToolTip(tr("静音") + QStringLiteral("[%1]").arg(QStringLiteral("Atl+V")));

    slider = new OvSlider(pane);
    slider->setObjectName(QStringLiteral("volumeSlider"));
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setStyleSheet(QString::fromLatin1(paneSliderStyle));
    slider->setFocusPolicy(Qt::TabFocus);
    pane->addButton(slider, QSize(100, 22));

    const QImage blackOff = panePicture("btn_heipingen_zanting_dis_nor_hot_press.png");
    btnBlack = makeButton("btnBlack", blackOff);
    btnBlack->setCheckable(true);
    OvUILIB::setCheckImageFiles(btnBlack, panePictures + QStringLiteral("btn_heipingen_zanting_dis_nor_hot_press.png"),
                                panePictures + QStringLiteral("btn_selheipingen_zanting_dis_nor_hot_press.png"));
    btnBlack->setToolTip(tr("黑屏") + QStringLiteral("[%1]").arg(QStringLiteral("Ctrl+B")));
    pane->setLayoutBuilder(&OvProgramEchoContainer::buildPaneLayout);
}

void OvProgramEchoContainer::buildPaneLayout(OvSimpleButtonGroup *group, const QList<QWidget *> &widgets)
{
    if (widgets.size() < 8)
        return;
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 6; ++i)
        buttons->addWidget(widgets.at(i));
    auto *withSlider = new QHBoxLayout;
    withSlider->setSpacing(3);
    withSlider->addLayout(buttons);
    withSlider->addWidget(widgets.at(6));
    auto *row = new QHBoxLayout(group);
    row->setSpacing(8);
    row->setContentsMargins(0, 0, 0, 0);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addLayout(withSlider);
    row->addWidget(widgets.at(7));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void OvProgramEchoContainer::buildLayout()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *stack = new QStackedWidget(this);
    stack->addWidget(echoView);
    stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    level = new OvUILIB::OvAudioIndicator(2, this);
    level->setObjectName(QStringLiteral("echoLevelBar"));
    level->setFixedWidth(18);
    level->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    level->setLevelProvider(OvEchoLevelSource::echoLevelSource);
    row->addWidget(stack);
    row->addWidget(level);
    column->addLayout(row);
    pane->setFixedHeight(40);
    pane->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(pane);
}

void OvProgramEchoContainer::connectControls()
{
    connect(btnSwitch, &QPushButton::clicked, this, &OvProgramEchoContainer::onBtnSwitchClicked);
    connect(btnPlay, &QPushButton::clicked, this, [this] {
        OvUserCallerImpl::instance()->playStages(true);
        setPlayState(0);
    });
    connect(btnPause, &QPushButton::clicked, this, [this] {
        OvUserCallerImpl::instance()->pauseStages(true);
        setPlayState(1);
    });
    connect(btnStop, &QPushButton::clicked, this, [this] {
        OvUserCallerImpl::instance()->stopStages(true);
        setPlayState(2);
    });
    connect(btnMute, &QPushButton::toggled, this, &OvProgramEchoContainer::onBtnVolumeToggled);
    connect(slider, &QSlider::valueChanged, this, &OvProgramEchoContainer::onVolumeChanged);
    connect(btnBlack, &QPushButton::clicked, this, &OvProgramEchoContainer::onBtnBlackScreenClicked);
    connect(Instance<OvSwitchDetector>::instance(), &OvSwitchDetector::switchTypeChanged, btnBlack,
            [this](int type) { btnBlack->setEnabled(type == 0); });
    // The level bar polls only while the view shows.
    connect(echoView, &OvProgramEchoWidget::showSignal, level, [this] { level->start(100); });
    connect(echoView, &OvProgramEchoWidget::hideSignal, level, [this] { level->stop(); });
    if (echoView->isVisible())
        level->start(100);
}

void OvProgramEchoContainer::setPlayState(int state)
{
    OvUILIB::OvToolButton *buttons[] = {btnPlay, btnPause, btnStop};
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker quiet(buttons[i]);
        buttons[i]->setChecked(i == state);
    }
}

void OvProgramEchoContainer::setCtrlPaneDisalbed(bool disabled)
{
    pane->setForcedHidden(disabled);
}

void OvProgramEchoContainer::onBtnSwitchClicked()
{
    OvUserCallerImpl::instance()->copyOutputToPreedit(1);
}

void OvProgramEchoContainer::onBtnPlayClicked()
{
    OvUserCallerImpl::instance()->playStages(true);
}

void OvProgramEchoContainer::onBtnPauseClicked()
{
    OvUserCallerImpl::instance()->pauseStages(true);
}

void OvProgramEchoContainer::onBtnStopClicked()
{
    OvUserCallerImpl::instance()->stopStages(true);
}

void OvProgramEchoContainer::onBtnVolumeToggled(bool mute)
{
    OvUserCallerImpl::instance()->setGlobalMute(mute);
}

void OvProgramEchoContainer::onVolumeChanged(int volume)
{
    OvUserCallerImpl::instance()->setGlobalVolume(volume);
}

void OvProgramEchoContainer::onBtnBlackScreenClicked()
{
    if (!Instance<OvSwitchDetector>::instance()->isIdle())
        return;
    OvUserCallerImpl::instance()->setBlackOutput(!paneSetting("RT_BlackOutput"));
}

void OvProgramEchoContainer::followWorkMode()
{
    if (paneSetting("RealMode")) {
        setCtrlPaneDisalbed(true);
        return;
    }
    setCtrlPaneDisalbed(false);
    const QSignalBlocker quietSlider(slider);
    slider->setValue(OvConfiger::instance()->getConfigInt(QStringLiteral("Volume")));
    const QSignalBlocker quietMute(btnMute);
    btnMute->setChecked(paneSetting("Mute"));
}

void OvProgramEchoContainer::customEvent(QEvent *event)
{
    event->accept();
    switch (int(event->type())) {
    case PaneVolumeSet: {
        const QSignalBlocker quiet(slider);
        slider->setValue(OvConfiger::instance()->getConfigInt(QStringLiteral("Volume")));
        return;
    }
    case PaneMuteSet: {
        const QSignalBlocker quiet(btnMute);
        btnMute->setChecked(paneSetting("Mute"));
        return;
    }
    case PaneWorkMode:
        followWorkMode();
        return;
    case PaneCopyOutput:
        onBtnSwitchClicked();
        return;
    case PaneBlackBegin:
        if (const bool *black = paneValueOf<bool>(event)) {
            {
                const QSignalBlocker quiet(btnBlack);
                btnBlack->setChecked(*black);
                btnBlack->setEnabled(false);
            }
            if (OvMsgEngine *bus = OvMsgEngine::instance())
                bus->sendMessage(PaneEditForbidden, *black, false);
            if (!*black)
                echoView->updateBackground(false);
        }
        return;
    case PaneBlackEnd:
        if (const bool *black = paneValueOf<bool>(event)) {
            const QSignalBlocker quiet(btnBlack);
            btnBlack->setChecked(*black);
            btnBlack->setEnabled(true);
            echoView->updateBackground(isVisible());
        }
        return;
    case PaneStagePlayState: {
        const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
        auto *stage = message ? dynamic_cast<OvStageItem *>(message->sender()) : nullptr;
        const int *state = paneValueOf<int>(event);
        if (stage && state && stage->isReal())
            setPlayState(*state);
        return;
    }
    default:
        return;
    }
}
