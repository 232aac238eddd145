#include "ui/settings/OvGlobalAudioSet.h"

#include "ui/settings/OvSettingsForm.h"
#include "ui/settings/OvSoundCardWidget.h"

#include "programs/OvAudioMixerManager.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace OvSettingsForm;

namespace {
const QString modeKey = QStringLiteral("AudioMode");
const QString cardsKey = QStringLiteral("SoundCardData");
}

OvGlobalAudioSet::OvGlobalAudioSet(QWidget *parent)
    : QWidget(parent), m_defaultMark(tr("-默认")), m_cardPrefix(tr("声卡"))
{
    setObjectName(QStringLiteral("OvGlobalAudioSet"));
    buildForm();
}

void OvGlobalAudioSet::buildForm()
{
    auto *page = new QVBoxLayout(this);
    cmbAudioMode = new QComboBox(this);
    cmbAudioMode->setObjectName(QStringLiteral("cmbAudioMode"));
    cmbAudioMode->addItems({tr("单音频"), tr("多音频")});
    row(page, this, {label(this, tr("音频模式"), 91), cmbAudioMode});
    QGroupBox *box = group(page, this, "groupBox", tr("音频设置"));
    auto *boxRows = static_cast<QVBoxLayout *>(box->layout());
    auto *btnAdd = new QPushButton(tr("添加"), box);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    QHBoxLayout *strip = row(boxRows, box, {btnAdd, greyNote(box, tr("通过系统修改声道数请重启软件"))}, "frame_add");
    // One card is edited here; adding cards is not offered.
    strip->parentWidget()->hide();
    scrollArea = new QScrollArea(box);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollAreaWidgetContents = new QWidget(scrollArea);
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_rowsLayout = new QVBoxLayout(scrollAreaWidgetContents);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea->setWidget(scrollAreaWidgetContents);
    // The rows sit on the page's own background.
    scrollArea->viewport()->setAutoFillBackground(false);
    scrollAreaWidgetContents->setAutoFillBackground(false);
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea, QWidget#scrollAreaWidgetContents { background: transparent; }"));
    boxRows->addWidget(scrollArea, 1);
    page->addStretch();
}

QStringList OvGlobalAudioSet::cardNames()
{
    QStringList names;
    const QMap<int, AudioInfoList::Device> devices = OvAudioMixerManager::shared()->audioDevices();
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        if (it.key() >= 0)
            names << (it->isDefault ? it->name + tr("-默认") : it->name);
    return names;
}

void OvGlobalAudioSet::loadParam(const QVariantMap &settings, int, bool, const QString &)
{
    m_settings = settings;
    cmbAudioMode->setCurrentIndex(qBound(0, plain(settings.value(modeKey)).toInt(), 1));
    OvAudioMixerManager *mixer = OvAudioMixerManager::shared();
    mixer->initAudioMixer();
    const QStringList names = cardNames();
    addSoundCardRow = [this, names](int card, int channels) {
        auto *shown = new OvSoundCardWidget(names, card, channels, scrollAreaWidgetContents);
        m_rows.append(shown);
        shown->setName(QStringLiteral("%1%2:").arg(m_cardPrefix).arg(m_rows.size()));
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, shown);
    };
    m_rowsLayout->addStretch();
    m_loadedCards = mixer->soundCardSlots();
    const AudioInfoList::Slot first = m_loadedCards.value(0);
    addSoundCardRow(first.deviceIndex, first.channels);
}

void OvGlobalAudioSet::getParam(QVariantMap &settings)
{
    if (m_rows.isEmpty())
        return;
    const OvSoundCardWidget *shown = m_rows.first();
    AudioInfoList::Slot edited;
    edited.deviceIndex = shown->card();
    edited.deviceName = QString(shown->cardText()).remove(m_defaultMark);
    edited.channels = shown->channels();
    // Only the first card is shown: the others stay as the station has them.
    QList<AudioInfoList::Slot> cards = m_loadedCards;
    if (cards.isEmpty())
        cards.append(edited);
    else
        cards[0] = edited;
    const QJsonObject now = OvAudioMixerManager::soundCardsToJson(cards);
    const QJsonObject before = QJsonDocument::fromJson(plain(m_settings.value(cardsKey)).toByteArray()).object();
    if (now != before)
        settings.insert(cardsKey, QJsonDocument(now).toJson(QJsonDocument::Compact));
    putIfChanged(settings, m_settings, modeKey, cmbAudioMode->currentIndex());
}
