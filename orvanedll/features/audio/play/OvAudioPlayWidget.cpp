#include "features/audio/play/OvAudioPlayWidget.h"

#include "features/audio/play/OvAudioPlayChoices.h"
#include "features/audio/play/OvAudioPlayItemSetDlg.h"
#include "features/audio/play/OvAudioPlayItemsSetDlg.h"
#include "features/audio/play/OvAudioPlayListView.h"
#include "ui/mainwindow/OvSlider.h"

#include "commands/AudioPlayAudioGlobalMuteSet.h"
#include "commands/AudioPlayAudioGlobalVolumeSet.h"
#include "commands/AudioPlayAudioItemBaseSet.h"
#include "commands/AudioPlayAudioItemPlayPause.h"
#include "commands/AudioPlayAudioItemSeek.h"
#include "commands/AudioPlayAudioItemSelect.h"
#include "commands/AudioPlayAudioItemStop.h"
#include "commands/AudioPlayAudioResetPlayedState.h"
#include "commands/AudioPlayRemoveAudioItem.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace AudioPlayWidgetParts {

const QString pictures = QStringLiteral(":/audioplay/Resources/audioplay/");
const QString noGuid = QStringLiteral("{nullptr_guid}");
// The loading overlay of the main window.
constexpr int showLoading = 2618;
constexpr int hideLoading = 2619;

OvCoreAudioPlayManager *manager()
{
    return OvCoreAudioPlayManager::instance();
}

template <class Command, class... Args>
void run(Args &&...args)
{
    OvCMD::executeCommand(std::make_shared<Command>(std::forward<Args>(args)...));
}

quint32 tickCount()
{
    static QElapsedTimer since;
    if (!since.isValid())
        since.start();
    return quint32(since.elapsed());
}

} // namespace AudioPlayWidgetParts

quint32 OvAudioPlayWidget::s_lastLeave = 0;

OvAudioPlayWidget::OvAudioPlayWidget(QWidget *parent) : QWidget(parent)
{
    buildForm();
    QMetaObject::connectSlotsByName(this);
    initUI();
    initMenu();
    initConect();
    initTimerTip();
    // A panel made after a project opened shows its list at once.
    onPlayListChanged();
    onPlayingChanged(AudioPlayWidgetParts::manager()->playingIndex());
}

OvAudioPlayWidget::~OvAudioPlayWidget() = default;

void OvAudioPlayWidget::initConect()
{
    OvCoreAudioPlayManager *m = AudioPlayWidgetParts::manager();
    connect(listView, &QWidget::customContextMenuRequested, this, &OvAudioPlayWidget::onListContextMenu);
    connect(listView, &OvAudioPlayListView::itemOrderChanged, this, &OvAudioPlayWidget::onListItemOrderChanged);
    connect(listView, &OvAudioPlayListView::itemDropined, this, &OvAudioPlayWidget::onListItemDropined);
    connect(m, &OvCoreAudioPlayManager::playDurationChanged, this, &OvAudioPlayWidget::onPlayDurationChanged);
    connect(m, &OvCoreAudioPlayManager::playPositionChanged, this, &OvAudioPlayWidget::onPlayPositionChanged);
    connect(m, &OvCoreAudioPlayManager::playProgressChanged, this, &OvAudioPlayWidget::onPlayProgressChanged);
    connect(m, &OvCoreAudioPlayManager::playingChanged, this, &OvAudioPlayWidget::onPlayingChanged);
    connect(m, &OvCoreAudioPlayManager::playStateChanged, this, &OvAudioPlayWidget::onPlayStateChanged);
    connect(m, &OvCoreAudioPlayManager::playListChanged, this, &OvAudioPlayWidget::onPlayListChanged);
    connect(m, &OvCoreAudioPlayManager::playListItemChanged, this, &OvAudioPlayWidget::onPlayListItemChanged);
    connect(m, &OvCoreAudioPlayManager::globalVolumeChanged, this, &OvAudioPlayWidget::onPlayVolumeChanged);
    connect(m, &OvCoreAudioPlayManager::globalMuteChanged, this, &OvAudioPlayWidget::onPlayMuteChanged);
    connect(btnVol, &QAbstractButton::clicked, this, [] {
        AudioPlayWidgetParts::run<CmdImpl::AudioPlay::AudioGlobalMuteSet>(!AudioPlayWidgetParts::manager()->globalMute());
    });
    connect(sdVol, &QSlider::valueChanged, this,
            [](int volume) { AudioPlayWidgetParts::run<CmdImpl::AudioPlay::AudioGlobalVolumeSet>(volume); });
}

QString OvAudioPlayWidget::toTimeText(qint64 ms)
{
    if (ms < 0)
        return QStringLiteral("--:--:--");
    const quint64 s = quint64(ms / 1000);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

AudioPlayListItem__ OvAudioPlayWidget::toAudioPlayListItem(const AudioPlayItem__ &item)
{
    AudioPlayListItem__ row;
    row.name = item.name;
    row.durationText = toTimeText(item.duration);
    row.shortCut = char(item.shortCut);
    row.mode = item.mode;
    row.playing = false;
    row.played = item.played;
    row.missing = item.missing;
    return row;
}

QList<AudioPlayListItem__> OvAudioPlayWidget::toAudioPlayListItems(const QList<AudioPlayItem__> &items)
{
    QList<AudioPlayListItem__> rows;
    rows.reserve(items.size());
    for (const AudioPlayItem__ &item : items)
        rows.append(toAudioPlayListItem(item));
    return rows;
}

int OvAudioPlayWidget::currentRow() const
{
    const QModelIndex current = listView->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QList<int> OvAudioPlayWidget::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : listView->selectionModel()->selectedIndexes())
        rows.append(index.row());
    return rows;
}

bool OvAudioPlayWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sdPlay)
        filterProgressSlider(event);
    if (watched == this && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            onPlayItemAction();
        else if (key == Qt::Key_Delete)
            onDeleteItemsAction();
    }
    if (watched == this && event->type() == QEvent::Show)
        setFocus();
    return QWidget::eventFilter(watched, event);
}

bool OvAudioPlayWidget::filterProgressSlider(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter: {
        const quint32 since = AudioPlayWidgetParts::tickCount() - s_lastLeave;
        m_tipTimer->start(since >= 1 && since <= 1000 && s_lastLeave != 0 ? int(since) : 1000);
        break;
    }
    case QEvent::MouseMove:
        if (m_tipShown && AudioPlayWidgetParts::manager()->duration() != 0)
            showProgressTip();
        break;
    case QEvent::Leave:
        s_lastLeave = AudioPlayWidgetParts::tickCount();
        m_tipShown = false;
        m_tipTimer->stop();
        QToolTip::hideText();
        break;
    default:
        break;
    }
    return false;
}

void OvAudioPlayWidget::showProgressTip()
{
    const qint64 whole = AudioPlayWidgetParts::manager()->duration();
    if (whole == 0 || sdPlay->width() <= 0)
        return;
    m_tipShown = true;
    const QPoint at = sdPlay->mapFromGlobal(QCursor::pos());
    const qint64 ms = whole * qBound(0, at.x(), sdPlay->width()) / sdPlay->width();
    QToolTip::showText(QCursor::pos(), toTimeText(ms), sdPlay, sdPlay->rect());
}

void OvAudioPlayWidget::on_btnAdd_clicked() { onAddItemsAction(); }

void OvAudioPlayWidget::on_btnDel_clicked() { onDeleteItemsAction(); }

void OvAudioPlayWidget::on_btnReset_clicked() { onResetItemsAction(); }

void OvAudioPlayWidget::on_btnPlay_clicked()
{
    using namespace CmdImpl::AudioPlay;
    OvCoreAudioPlayManager *m = AudioPlayWidgetParts::manager();
    const int playing = m->playingIndex();
    if (m->playState() == OvAudioPlayer::PlayingState) {
        AudioPlayWidgetParts::run<AudioItemPlayPause>(m->audioPlayItem(playing).guid, false);
        return;
    }
    if (m->playList().isEmpty())
        return;
    AudioPlayWidgetParts::run<AudioItemPlayPause>(m->audioPlayItem(playing == -1 ? 0 : playing).guid, true);
}

void OvAudioPlayWidget::on_btnStop_clicked()
{
    OvCoreAudioPlayManager *m = AudioPlayWidgetParts::manager();
    const int playing = m->playingIndex();
    const QString guid = playing >= 0 && playing < m->playList().size() ? m->audioPlayItem(playing).guid
                                                                       : AudioPlayWidgetParts::noGuid;
    AudioPlayWidgetParts::run<CmdImpl::AudioPlay::AudioItemStop>(guid);
}

void OvAudioPlayWidget::on_listView_doubleClicked(const QModelIndex &) { onPlayItemAction(); }

void OvAudioPlayWidget::on_sdPlay_sliderMoved(int value)
{
    const qint64 whole = AudioPlayWidgetParts::manager()->duration();
    if (whole > 0)
        lbPlaylong->setText(toTimeText(qint64(double(value) * double(whole) / OvCoreAudioPlayManager::progressScale)));
}

void OvAudioPlayWidget::on_sdPlay_valueChanged(int value)
{
    OvCoreAudioPlayManager *m = AudioPlayWidgetParts::manager();
    const int playing = m->playingIndex();
    if (m->isSeekable() && playing >= 0 && playing < m->playList().size()) {
        AudioPlayWidgetParts::run<CmdImpl::AudioPlay::AudioItemSeek>(m->audioPlayItem(playing).guid, value);
        return;
    }
    const QSignalBlocker quiet(sdPlay);
    sdPlay->setValue(0);
    lbPlaylong->setText(QStringLiteral("00:00:00"));
}

QMenu *OvAudioPlayWidget::menuFor(const QPoint &)
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return listMenu;
    if (rows.size() > 1)
        return itemsMenu;
    const int mode = AudioPlayWidgetParts::manager()->audioPlayItem(rows.first()).mode;
    if (mode == AudioPlayLoop)
        loopAction->setChecked(true);
    else if (mode == AudioPlayNext)
        nextAction->setChecked(true);
    else if (mode == AudioPlayStop)
        stopAfterAction->setChecked(true);
    return itemMenu;
}

void OvAudioPlayWidget::onListContextMenu(const QPoint &pos)
{
    if (QMenu *menu = menuFor(pos))
        menu->exec(listView->viewport()->mapToGlobal(pos));
}

void OvAudioPlayWidget::onListItemOrderChanged(int dropRow, QList<int> rows)
{
    const QList<int> moved = AudioPlayWidgetParts::manager()->moveAudioItems(dropRow, rows);
    if (moved.isEmpty())
        return;
    QItemSelectionModel *selection = listView->selectionModel();
    selection->clearSelection();
    for (int row : moved)
        selection->select(m_model.index(row), QItemSelectionModel::Select);
    listView->scrollTo(m_model.index(moved.first()));
}

void OvAudioPlayWidget::onListItemDropined(QStringList paths) { addPlayListItems(paths); }

void OvAudioPlayWidget::addPlayListItems(const QStringList &paths)
{
    struct Overlay
    {
        Overlay() { OvMsgEngine::instance()->sendSignal(AudioPlayWidgetParts::showLoading, false); }
        ~Overlay() { OvMsgEngine::instance()->sendSignal(AudioPlayWidgetParts::hideLoading, false); }
    } overlay;
    OvCoreAudioPlayManager *m = AudioPlayWidgetParts::manager();
    const int before = m->playList().size();
    if (!m->addAudioFiles(paths))
        OvTipDlg::warning(this, tr("提示"), tr("一次最多添加%1个文件，其余的未添加").arg(OvCoreAudioPlayManager::mostAddedFiles),
                          OvFrameDialog::Ok);
    const int after = m->playList().size();
    if (after <= before)
        return;
    QItemSelectionModel *selection = listView->selectionModel();
    selection->select(QItemSelection(m_model.index(before), m_model.index(after - 1)), QItemSelectionModel::ClearAndSelect);
    listView->scrollToBottom();
}

void OvAudioPlayWidget::onPlayItemAction()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const QString guid = AudioPlayWidgetParts::manager()->audioPlayItem(row).guid;
    AudioPlayWidgetParts::run<CmdImpl::AudioPlay::AudioItemSelect>(guid);
    AudioPlayWidgetParts::run<CmdImpl::AudioPlay::AudioItemPlayPause>(guid, true);
}

void OvAudioPlayWidget::onModeItemAction(QAction *action)
{
    const int row = currentRow();
    if (row < 0)
        return;
    AudioPlayItem__ item = AudioPlayWidgetParts::manager()->audioPlayItem(row);
    item.mode = action == loopAction ? AudioPlayLoop : action == nextAction ? AudioPlayNext : AudioPlayStop;
    AudioPlayWidgetParts::run<CmdImpl::AudioPlay::AudioItemBaseSet>(item.guid, int(CmdImpl::AudioPlay::AudioItemBaseSet::Mode), item);
}

void OvAudioPlayWidget::onConfigItemAction()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const AudioPlayItem__ item = AudioPlayWidgetParts::manager()->audioPlayItem(row);
    auto *content = new OvAudioPlayItemSetDlg;
    AudioPlayItem__ shown = item;
    content->setParam(&shown);
    OvFrameDialog dialog(tr("设置"), content, OvFrameDialog::Ok | OvFrameDialog::Cancel, this, false);
    if (dialog.exec() != OvFrameDialog::Ok)
        return;
    AudioPlayItem__ edited = item;
    content->getParam(&edited);
    const int mask = edited.path == item.path ? 0xFFFFFF7 : 0xFFFFFFF;
    AudioPlayWidgetParts::run<CmdImpl::AudioPlay::AudioItemBaseSet>(item.guid, mask, edited);
}

void OvAudioPlayWidget::onConfigItemsAction()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    auto *content = new OvAudioPlayItemsSetDlg;
    OvFrameDialog dialog(tr("批量设置"), content, OvFrameDialog::Ok | OvFrameDialog::Cancel, this, false);
    if (dialog.exec() != OvFrameDialog::Ok)
        return;
    QStringList guids;
    QList<AudioPlayItem__> records;
    for (int row : rows) {
        AudioPlayItem__ item = AudioPlayWidgetParts::manager()->audioPlayItem(row);
        item.volume = content->getVolume();
        item.mode = content->getPlayMode();
        guids.append(item.guid);
        records.append(item);
    }
    AudioPlayWidgetParts::run<CmdImpl::AudioPlay::AudioItemBaseSet>(guids, 3, records);
}

void OvAudioPlayWidget::onLocationItemAction()
{
    const int row = currentRow();
    if (row < 0)
        return;
    if (!OvAudioPlayChoices::reveal(AudioPlayWidgetParts::manager()->audioPlayItem(row).path))
        OvTipDlg::warning(this, tr("提示"), tr("无法打开文件位置"), OvFrameDialog::Ok);
}

bool OvAudioPlayWidget::askDelete()
{
    return OvTipDlg::question(this, tr("删除"), tr("是否确定删除当前选中的音频文件?"), OvFrameDialog::Yes | OvFrameDialog::No,
                              OvFrameDialog::NoButton)
        != OvFrameDialog::No;
}

void OvAudioPlayWidget::onDeleteItemAction()
{
    const int row = currentRow();
    if (row < 0 || !askDelete())
        return;
    AudioPlayWidgetParts::run<CmdImpl::AudioPlay::RemoveAudioItem>(AudioPlayWidgetParts::manager()->audioPlayItem(row).guid);
    if (row < m_model.rowCount())
        listView->setCurrentIndex(m_model.index(row));
}

void OvAudioPlayWidget::onDeleteItemsAction()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty() || !askDelete())
        return;
    QStringList guids;
    for (int row : rows)
        guids.append(AudioPlayWidgetParts::manager()->audioPlayItem(row).guid);
    AudioPlayWidgetParts::run<CmdImpl::AudioPlay::RemoveAudioItem>(guids);
    if (rows.first() < m_model.rowCount())
        listView->setCurrentIndex(m_model.index(rows.first()));
}

void OvAudioPlayWidget::onAddItemsAction()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("添加音频文件"), OvAudioPlayChoices::startFolder(),
                                                            OvAudioPlayChoices::fileFilter("OvAudioPlayWidget"));
    if (files.isEmpty())
        return;
    OvAudioPlayChoices::rememberFolderOf(files.first());
    addPlayListItems(files);
}

void OvAudioPlayWidget::onResetItemsAction() { AudioPlayWidgetParts::run<CmdImpl::AudioPlay::AudioResetPlayedState>(); }

void OvAudioPlayWidget::onPlayDurationChanged(qint64 ms) { lbTimelong->setText(toTimeText(ms)); }

void OvAudioPlayWidget::onPlayPositionChanged(qint64 ms)
{
    if (!sdPlay->isSliderDown())
        lbPlaylong->setText(toTimeText(ms));
}

void OvAudioPlayWidget::onPlayProgressChanged(int progress)
{
    if (sdPlay->isSliderDown())
        return;
    const QSignalBlocker quiet(sdPlay);
    sdPlay->setValue(progress);
}

void OvAudioPlayWidget::onPlayingChanged(int index)
{
    OvCoreAudioPlayManager *m = AudioPlayWidgetParts::manager();
    if (index < 0 || index >= m->playList().size()) {
        setPlayingAudioName(QString());
        lbPlayMode->setPixmap(QPixmap());
    } else {
        const AudioPlayItem__ item = m->audioPlayItem(index);
        setPlayingAudioName(item.name);
        setPlayingAudioMode(AudioPlayMode(item.mode));
    }
    updateListPlayingIndex();
}

void OvAudioPlayWidget::onPlayStateChanged(OvAudioPlayer::State state)
{
    if (state == OvAudioPlayer::NoState)
        return;
    const bool playing = state == OvAudioPlayer::PlayingState;
    btnPlay->setToolTip(playing ? tr("暂停") : tr("播放"));
    OvUILIB::setButtonImageFile(btnPlay, AudioPlayWidgetParts::pictures
                                             + (playing ? QStringLiteral("btn_bigselxiankakou_zanting_dis_nor_hot_press.png")
                                                        : QStringLiteral("btn_bofang_dis_nor_hot_press.png")));
}

void OvAudioPlayWidget::setPlayingAudioName(const QString &name)
{
    if (name.isEmpty()) {
        lbName->setStyleSheet(QStringLiteral("color:#999999;"));
        lbName->setText(tr("暂无播放文件"));
        return;
    }
    const QFontMetrics metrics(lbName->font());
    QString shown = name;
    if (metrics.horizontalAdvance(name) >= lbName->width() - 2)
        shown = metrics.elidedText(name, Qt::ElideRight, lbName->width() - 2);
    lbName->setStyleSheet(QStringLiteral("color:#eeeeee;"));
    lbName->setText(shown);
}

void OvAudioPlayWidget::setPlayingAudioMode(AudioPlayMode mode)
{
    lbPlayMode->setPixmap(OvAudioPlayListDelegate::modePicture(mode));
}

void OvAudioPlayWidget::releaseProgressSlider()
{
    if (sdPlay->isSliderDown())
        sdPlay->setSliderDown(false);
}

void OvAudioPlayWidget::updateListPlayingIndex()
{
    const int playing = AudioPlayWidgetParts::manager()->playingIndex();
    m_model.setModelPlayingIndex(playing);
    m_model.resetModel();
    if (playing >= 0 && playing < m_model.rowCount()) {
        listView->setCurrentIndex(m_model.index(playing));
        listView->scrollTo(m_model.index(playing));
    }
    releaseProgressSlider();
}

void OvAudioPlayWidget::onPlayListChanged()
{
    OvCoreAudioPlayManager *m = AudioPlayWidgetParts::manager();
    m_model.setModelList(toAudioPlayListItems(m->playList()));
    m_model.setModelPlayingIndex(m->playingIndex());
    m_model.resetModel();
}

void OvAudioPlayWidget::onPlayListItemChanged(int index)
{
    OvCoreAudioPlayManager *m = AudioPlayWidgetParts::manager();
    if (index < 0 || index >= m->playList().size())
        return;
    const AudioPlayItem__ item = m->audioPlayItem(index);
    m_model.setModelData(index, toAudioPlayListItem(item));
    m_model.setModelPlayingIndex(m->playingIndex());
    m_model.resetModel();
    if (index == m->playingIndex()) {
        setPlayingAudioMode(AudioPlayMode(item.mode));
        setPlayingAudioName(item.name);
    }
    listView->setCurrentIndex(m_model.index(index));
    listView->scrollTo(m_model.index(index));
    releaseProgressSlider();
}

void OvAudioPlayWidget::onPlayVolumeChanged(int volume)
{
    if (sdVol->value() == volume)
        return;
    const QSignalBlocker quiet(sdVol);
    sdVol->setValue(volume);
}

void OvAudioPlayWidget::onPlayMuteChanged(bool muted)
{
    OvUILIB::setButtonImageFile(btnVol, AudioPlayWidgetParts::pictures
                                            + (muted ? QStringLiteral("btn_yinliangjing_dis_nor_hot_press.png")
                                                     : QStringLiteral("btn_yinliang_dis_nor_hot_press.png")));
}
