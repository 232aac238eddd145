#include "features/clickplay/OvMediaClickPlayPage.h"

#include "features/clickplay/OvClickPlayBackground.h"
#include "features/clickplay/OvClickPlayItemWidget.h"
#include "features/clickplay/OvClickPlayPassWordDlg.h"
#include "features/clickplay/OvDemandStore.h"
#include "programs/OvAudioMixerManager.h"
#include "shell/OvShortCutManager.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "ovconfig/OvDemandKeys.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

constexpr int settingsChanged = 1102;
constexpr int pageRequested = 3201;
constexpr int projectSyncStarts = 2502;
constexpr int projectLoadStarts = 1153;

const QString builtInBackground = QStringLiteral(":/display/Resources/display/bg_list.png");
const QString outputTopKey = QStringLiteral("OutputTop");
const QString outputTopShortcut = QStringLiteral("Alt+9");

struct PlayerChoice
{
    OvMpvPlayer::Options options;
    OvUILIB::OvAVPlayerWidget::RendererFactory factory;
};

PlayerChoice &playerChoice()
{
    static PlayerChoice choice;
    return choice;
}

bool displayStation()
{
    return OvConfiger::instance()->stringValue(QStringLiteral("ExeName")) == QLatin1String("Display");
}

bool outputTop()
{
    return OvConfiger::instance()->getConfigBool(outputTopKey);
}

void activateOutputTop()
{
    OvShortCutManager::instance()->activate(outputTopShortcut, OvShortCutManager::Activation::Internal);
}

QVBoxLayout *frameLayout(QWidget *frame)
{
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(0);
    return layout;
}

} // namespace

void OvMediaClickPlayPage::usePlayer(const OvMpvPlayer::Options &options,
                                     OvUILIB::OvAVPlayerWidget::RendererFactory factory)
{
    playerChoice() = {options, std::move(factory)};
}

OvMediaClickPlayPage::OvMediaClickPlayPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvMediaClickPlayPage"));
    resize(860, 471);
    buildFrames();

    init();
    buildButtons();
    const int w = width();
    const int h = height();
    m_manager->move(w - w / 20, h - h / 10);
    m_shift->move(w - w / 20, h - (h / 30) * 4);

    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {settingsChanged, pageRequested, projectSyncStarts, projectLoadStarts})
        bus->subscribe(this, id);
}

OvMediaClickPlayPage::~OvMediaClickPlayPage()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->removeReceiver(this);
    clear();
    delete m_player;
}

OvUILIB::OvAVPlayerWidget *OvMediaClickPlayPage::player()
{
    // Made on the first touch: a player's video area in a page that only
    // waits behind the station's output would weigh on the host's window.
    if (!m_player) {
        m_player = new OvUILIB::OvAVPlayerWidget(this, playerChoice().options);
        if (playerChoice().factory)
            m_player->setRendererFactory(playerChoice().factory);
        m_player->stopPlayback();
        m_player->setFixedSize(size());
        m_player->move(0, 0);
        m_player->setBackHandler([this] { back(); });
        m_player->hide();
    }
    return m_player;
}

void OvMediaClickPlayPage::buildFrames()
{
    frameLayout(this);
    m_outer = new OvClickPlayBackground(this);
    m_outer->setObjectName(QStringLiteral("frameOuter"));
    m_outer->setPicture(QString(), builtInBackground);
    layout()->addWidget(m_outer);
    m_inner = new OvClickPlayBackground(m_outer);
    m_inner->setObjectName(QStringLiteral("frameInner"));
    frameLayout(m_outer)->addWidget(m_inner);
    m_gridFrame = new QFrame(m_inner);
    m_gridFrame->setObjectName(QStringLiteral("frameMediaPlay"));
    m_gridFrame->setFrameShape(QFrame::NoFrame);
    frameLayout(m_inner)->addWidget(m_gridFrame);
    m_grid = new QGridLayout(m_gridFrame);
    m_grid->setSpacing(0);
}

void OvMediaClickPlayPage::buildButtons()
{
    m_manager = new OvUILIB::OvToolButton(this);
    m_manager->setObjectName(QStringLiteral("btnManage"));
    m_shift = new OvUILIB::OvToolButton(this);
    m_shift->setObjectName(QStringLiteral("btnShift"));
    for (OvUILIB::OvToolButton *button : {m_manager, m_shift})
        button->setFixedSize(50, 50);
    OvUILIB::setButtonImageFile(m_manager, QStringLiteral(":/display/Resources/display/btn_manage_dis_nor_hot_pre.png"));
    OvUILIB::setButtonImageFile(m_shift, QStringLiteral(":/display/Resources/display/btn_shift_dis_nor_hot_pre.png"));
    connect(m_manager, &QPushButton::clicked, this, &OvMediaClickPlayPage::askManager);
    connect(m_shift, &QPushButton::clicked, this, &OvMediaClickPlayPage::shiftOutput);
}

void OvMediaClickPlayPage::init()
{
    const OvDemandData data = OvDemandStore::load();
    m_grid->setSpacing(0);
    m_grid->setContentsMargins(data.marginLeft, data.marginTop, data.marginRight, data.marginBottom);
    m_inner->setPicture(data.bgImg, builtInBackground);
    m_outer->setPicture(QString(), builtInBackground);
    clear();
    for (int r = 0; r < data.layoutRow; ++r) {
        for (int c = 0; c < data.layoutCol; ++c) {
            auto *cell = new OvClickPlayItemWidget(data.cell(r, c), data.stayTime * 1000, m_gridFrame);
            cell->setProperty("gridRow", r);
            cell->setProperty("gridCol", c);
            m_grid->addWidget(cell, r, c);
            connect(cell, &OvClickPlayItemWidget::mouseClicked, cell, [this, cell] { playCell(cell); },
                    Qt::DirectConnection);
        }
    }
}

void OvMediaClickPlayPage::clear()
{
    for (OvClickPlayItemWidget *cell : cells()) {
        m_grid->removeWidget(cell);
        cell->setParent(nullptr);
        cell->deleteLater();
    }
}

QList<OvClickPlayItemWidget *> OvMediaClickPlayPage::cells() const
{
    return m_gridFrame->findChildren<OvClickPlayItemWidget *>();
}

OvClickPlayItemWidget *OvMediaClickPlayPage::cellAt(int row, int col) const
{
    QLayoutItem *item = m_grid->itemAtPosition(row, col);
    return item ? qobject_cast<OvClickPlayItemWidget *>(item->widget()) : nullptr;
}

void OvMediaClickPlayPage::playCell(OvClickPlayItemWidget *cell)
{
    const QString media = cell->currentMedia();
    if (media.isEmpty())
        return;
    m_manager->hide();
    m_shift->hide();
    player()->play(media);
    m_player->show();
    m_player->raise();
}

void OvMediaClickPlayPage::back()
{
    m_manager->show();
    m_shift->show();
    show();
    stopPlayer();
}

void OvMediaClickPlayPage::stopPlayer()
{
    if (!m_player)
        return;
    m_player->stopPlayback();
    m_player->hide();
}

void OvMediaClickPlayPage::askManager()
{
    const OvDemandData data = OvDemandStore::load();
    if (data.mgrPwd.isEmpty()) {
        emit showClickPlayPage(false);
        return;
    }
    if (m_prompt)
        m_prompt->deleteLater();
    m_prompt = new OvClickPlayPassWordDlg(m_outer);
    const QList<QWidget *> watched{m_outer, this, m_inner, m_gridFrame};
    for (QWidget *widget : watched)
        widget->installEventFilter(m_prompt);
    m_prompt->setFixedSize(480, 140);
    m_prompt->move((width() - 480) / 2, (height() - 140) / 2);
    OvClickPlayPassWordDlg *prompt = m_prompt;
    connect(prompt, &OvClickPlayPassWordDlg::passwordCorrect, prompt, [this, prompt] {
        prompt->deleteLater();
        emit showClickPlayPage(false);
    }, Qt::DirectConnection);
    m_prompt->show();
    m_prompt->raise();
    m_prompt->passwordField()->setFocus();
}

void OvMediaClickPlayPage::shiftOutput()
{
    if (!outputTop())
        activateOutputTop();
}

void OvMediaClickPlayPage::updateAudioSet()
{
    if (!displayStation())
        return;
    OvConfiger *config = OvConfiger::instance();
    bool mute = config->getConfigBool(QStringLiteral("Mute"));
    if (config->getConfigBool(OvDemandKeys::pageVisible()) && !outputTop())
        mute = true;
    OvAudioMixerManager::shared()->setMute(mute);
}

void OvMediaClickPlayPage::updateBtnPosition()
{
    const int w = width();
    const int h = height();
    m_manager->move(w - w / 20, h - h / 10);
    m_shift->move(w - w / 20, h - (h / 10) * 2);
}

void OvMediaClickPlayPage::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case settingsChanged: {
        const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
        const QStringList *keys = message ? message->valueAs<QStringList>() : nullptr;
        if (!keys || !keys->contains(outputTopKey))
            return;
        if (outputTop())
            stopPlayer();
        updateAudioSet();
        return;
    }
    case projectLoadStarts:
    case projectSyncStarts:
        stopPlayer();
        emit showClickPlayPage(false);
        updateAudioSet();
        return;
    case pageRequested:
        if (outputTop())
            activateOutputTop();
        emit showClickPlayPage(true);
        return;
    default:
        QWidget::customEvent(event);
    }
}

void OvMediaClickPlayPage::resizeEvent(QResizeEvent *event)
{
    const int w = event->size().width();
    const int h = event->size().height();
    if (m_manager) {
        m_manager->move(w - w / 20, h - ((h / 10) * 3) / 2);
        m_shift->move(w - w / 20, h - (h / 10) * 2);
    }
    if (m_player)
        m_player->setFixedSize(w, h);
    QWidget::resizeEvent(event);
}

void OvMediaClickPlayPage::showEvent(QShowEvent *event)
{
    if (displayStation()) {
        OvConfiger::instance()->setConfigValue(OvDemandKeys::pageVisible(), true);
        updateAudioSet();
        stopPlayer();
    }
    m_manager->show();
    m_shift->show();
    m_manager->raise();
    m_shift->raise();
    QWidget::showEvent(event);
}

void OvMediaClickPlayPage::hideEvent(QHideEvent *event)
{
    // A hidden player would go on being heard.
    stopPlayer();
    if (displayStation()) {
        OvConfiger::instance()->setConfigValue(OvDemandKeys::pageVisible(), false);
        updateAudioSet();
    }
    m_manager->hide();
    m_shift->hide();
    QWidget::hideEvent(event);
}
