// What the panel follows and what it sends: the selected lottery file and
// its draw, the draw's messages, and the commands of its controls.
#include "features/lottery/OvLotteryControlWidget.h"

#include "features/lottery/OvLotteryComboBoxModel.h"
#include "features/lottery/OvLotteryFormParts.h"
#include "features/lottery/OvLotteryRecordExport.h"
#include "features/lottery/OvLotteryWinnerModel.h"

#include "commands/MediaLotteryAddOne.h"
#include "commands/MediaLotteryChangeAward.h"
#include "commands/MediaLotteryGiveup.h"
#include "commands/MediaLotteryReset.h"
#include "commands/ProgramFileLotteryModeChange.h"
#include "media/OvLotteryMediaItem.h"
#include "programs/OvProgramLotteryItem.h"
#include "ui/OvFreeLayoutItem.h"
#include "ui/OvFreeLayoutWidget.h"
#include "ui/propertypanels/OvSelectedProgramFile.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "smallwidgets/OvTableWidget.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>

using OvUILIB::OvToolButton;

namespace {

template <class Command, class... Args>
void execute(Args &&...args)
{
    OvCMD::executeCommand(std::make_shared<Command>(std::forward<Args>(args)...));
}

OvLotteryMediaItem *lotteryOf(const OvProgramLotteryItem *file)
{
    return file ? dynamic_cast<OvLotteryMediaItem *>(file->mediaItem()) : nullptr;
}

bool english()
{
    return OvConfiger::instance()->stringValue(QStringLiteral("Language")) == QLatin1String("en");
}

} // namespace

OvProgramLotteryItem *OvLotteryControlWidget::programItem() const
{
    return dynamic_cast<OvProgramLotteryItem *>(m_program.data());
}

OvLotteryMediaItem *OvLotteryControlWidget::lottery() const
{
    return m_lottery.data();
}

bool OvLotteryControlWidget::showsBoundLottery(const OvProgramLotteryItem *file) const
{
    return file && m_lottery && lotteryOf(file) == m_lottery;
}

// ---- the bus

void OvLotteryControlWidget::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case CurrentFileChanged:
        bindSelection(OvSelectedProgramFile::of(event));
        break;
    case StateChanged:
        if (!programItem() || showsBoundLottery(programItem()))
            refreshState();
        break;
    case PrizesChanged:
        onPrizesChanged();
        break;
    case RecordsChanged:
        onRecordsChanged();
        break;
    case ProjectClosing:
        m_program.clear();
        m_lottery.clear();
        rebuildPrizes();
        break;
    case DisplayModeChanged: {
        const auto *message = dynamic_cast<OvDataEvent *>(event);
        auto *file = message ? static_cast<OvProgramLotteryItem *>(message->data()) : nullptr;
        if (file && OvSafeObjectRegistry::instance()->isAlive(static_cast<OvProgramFileItem *>(file)) &&
            showsBoundLottery(file))
            showModeOf(file);
        break;
    }
    default:
        break;
    }
    QWidget::customEvent(event);
}

void OvLotteryControlWidget::bindSelection(OvProgramFileItem *selected)
{
    auto *file = dynamic_cast<OvProgramLotteryItem *>(selected);
    m_program = file;
    OvLotteryMediaItem *candidate = lotteryOf(file);
    if (candidate == m_lottery) {
        setEnabled(file != nullptr);
        if (file)
            showModeOf(file);
        return;
    }
    bindLottery(candidate);
}

void OvLotteryControlWidget::bindLottery(OvLotteryMediaItem *candidate)
{
    if (m_lottery)
        disconnect(m_lottery, nullptr, this, nullptr);
    m_lottery = candidate;
    if (candidate)
        connect(candidate, &QObject::destroyed, this, &OvLotteryControlWidget::forgetLottery);
    refresh(true);
    clearCurrentRow();
    if (!candidate) {
        rebuildPrizes();
        m_winnerModel->setRecords({});
        return;
    }
    rebuildPrizes();
    selectAward(candidate->currentPrizeIndex());
    rebuildWinners();
    onAwardChanage();
    raiseDockItem();
}

// A draw that goes away takes its file's binding with it.
void OvLotteryControlWidget::forgetLottery()
{
    m_program.clear();
    m_lottery.clear();
    clearCurrentRow();
    rebuildPrizes();
    m_winnerModel->setRecords({});
    setEnabled(false);
}

void OvLotteryControlWidget::raiseDockItem()
{
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        auto *item = qobject_cast<OvFreeLayoutItem *>(up);
        if (!item)
            continue;
        item->setVisible1(true);
        if (OvFreeLayoutWidget *layout = item->freeLayoutWidget())
            layout->setCurrentItem(item);
        return;
    }
}

void OvLotteryControlWidget::refresh(bool withState)
{
    OvProgramLotteryItem *file = programItem();
    setEnabled(file != nullptr);
    if (!file)
        return;
    showModeOf(file);
    if (withState)
        refreshState();
}

void OvLotteryControlWidget::showModeOf(const OvProgramLotteryItem *file)
{
    const QSignalBlocker quiet(m_showType);
    m_showType->setCurrentIndex(file->lotteryDisplayMode());
}

void OvLotteryControlWidget::selectAward(int row)
{
    const QSignalBlocker quiet(m_awards);
    m_awards->setCurrentIndex(row);
}

// The box picks a row of its own as its model fills: that is no choice of
// the operator's, so it sends nothing.
void OvLotteryControlWidget::rebuildPrizes()
{
    const QSignalBlocker quiet(m_awards);
    m_prizeModel->setPrizes(m_lottery ? m_lottery->setting(false).prizes : QVector<st_LotterySetting::Prize>());
}

void OvLotteryControlWidget::refreshPrizeCounts()
{
    const QSignalBlocker quiet(m_awards);
    if (m_lottery)
        m_prizeModel->updatePrizes(m_lottery->setting(false).prizes);
}

void OvLotteryControlWidget::rebuildWinners()
{
    m_winnerModel->setRecords(m_lottery ? m_lottery->records(false) : QVector<st_LotteryRecord>());
    if (m_winnerModel->rowCount() > 0)
        m_table->setCurrentIndex(m_winnerModel->index(0, 0));
}

void OvLotteryControlWidget::clearCurrentRow()
{
    m_table->setCurrentIndex(QModelIndex());
}

void OvLotteryControlWidget::onPrizesChanged()
{
    if (!m_lottery)
        return;
    const QString current = m_lottery->currentPrize();
    rebuildPrizes();
    const int row = m_prizeModel->rowOf(current);
    selectAward(row < 0 ? 0 : row);
    onAwardChanage();
}

void OvLotteryControlWidget::onRecordsChanged()
{
    clearCurrentRow();
    rebuildWinners();
    refreshPrizeCounts();
    m_awards->update();
    refreshState();
}

void OvLotteryControlWidget::refreshState()
{
    if (!m_lottery)
        return;
    const int state = m_lottery->state();
    if (state < 0 || state > 3)
        return;
    m_awards->setEnabled(state == 0);
    const bool rolling = state >= 2;
    m_pick->setText(rolling ? tr("停止(F7)") : tr("抽奖(F7)"));
    OvUILIB::setImagePainters(m_pick, OvUILIB::buttonPicture(QLatin1String(rolling ? OvLotteryForm::stopPicture : OvLotteryForm::pickPicture)),
                              OvUILIB::ImageDrawer(), OvUILIB::TextDrawer());
    if (state == 0) {
        onAwardChanage();
        clearCurrentRow();
        rebuildWinners();
    } else {
        m_pick->setEnabled(state == 2);
        m_info->hide();
    }
}

void OvLotteryControlWidget::onAwardChanage()
{
    if (!m_lottery)
        return;
    refreshPrizeCounts();
    const int row = m_awards->currentIndex();
    const int remaining = row < 0 ? 0 : m_prizeModel->index(row, 0).data(OvLotteryComboBoxModel::RemainingRole).toInt();
    const bool participants = m_lottery->hasParticipants();
    const bool ok = remaining != 0 && participants;
    m_info->setVisible(!ok);
    m_pick->setEnabled(ok);
    if (!ok) {
        m_info->setText(participants ? tr("该奖项已全部抽完") : tr("无可参与人员"));
        // A narrow dock shows the reason cut: the whole of it on hovering.
        m_info->setToolTip(m_info->text());
    }
    m_awards->update();
}

// ---- the controls

void OvLotteryControlWidget::onShowTypeChanged(int mode)
{
    if (OvProgramLotteryItem *file = programItem())
        execute<CmdImpl::ProgramFile::LotteryModeChange>(file, mode);
}

void OvLotteryControlWidget::on_awards_currentIndexChanged(int row)
{
    if (!m_lottery || row < 0)
        return;
    const QString name = m_prizeModel->index(row, 0).data(OvLotteryComboBoxModel::NameRole).toString();
    execute<CmdImpl::Media::LotteryChangeAward>(m_lottery.data(), name);
}

void OvLotteryControlWidget::on_pick_clicked()
{
    if (m_lottery)
        m_lottery->pick();
}

void OvLotteryControlWidget::on_addOne_clicked()
{
    if (OvLotteryMediaItem *draw = lotteryOf(programItem()))
        execute<CmdImpl::Media::LotteryAddOne>(draw);
}

void OvLotteryControlWidget::on_reset_clicked()
{
    OvLotteryMediaItem *draw = lotteryOf(programItem());
    if (!draw)
        return;
    const auto answer = OvTipDlg::warning(this, tr("提示"), tr("重置后所有抽奖纪录作废，是否继续重置抽奖？"),
                                          OvFrameDialog::StandardButtons(OvFrameDialog::Yes | OvFrameDialog::No),
                                          OvFrameDialog::No);
    if (answer == OvFrameDialog::Yes && lotteryOf(programItem()) == draw)
        execute<CmdImpl::Media::LotteryReset>(draw);
}

void OvLotteryControlWidget::giveUp(const QString &person)
{
    if (!m_lottery)
        return;
    const auto answer = OvTipDlg::warning(
        this, tr("提示"), tr("弃奖后，该中奖纪录作废， 名额可重新抽取，\n但中奖人不能参与后续抽奖，是否继续弃奖?"),
        OvFrameDialog::StandardButtons(OvFrameDialog::Yes | OvFrameDialog::No), OvFrameDialog::Yes);
    // The draw may have gone while the question was open.
    if (answer != OvFrameDialog::Yes || !m_lottery)
        return;
    execute<CmdImpl::Media::LotteryGiveup>(m_lottery.data(), person);
    OvMsgEngine::instance()->sendSignal(StateChanged, true);
}

void OvLotteryControlWidget::on_tableView_currentRowChanged(int current, int previous)
{
    if (previous != -1)
        m_table->setIndexWidget(m_winnerModel->index(previous, 2), nullptr);
    if (current != -1)
        placeGiveUpButton(current);
}

void OvLotteryControlWidget::placeGiveUpButton(int row)
{
    auto *cell = new QWidget;
    cell->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(16, 0, 0, 0);
    auto *button = new OvToolButton(cell);
    button->setObjectName(QStringLiteral("giveUp"));
    button->setText(tr("放弃"));
    QFont small = button->font();
    small.setPixelSize(11);
    // A translation longer than "放弃" ("Give up") widens the button rather
    // than losing its ends.
    button->setFixedSize(qMax(english() ? 40 : 30, QFontMetrics(small).horizontalAdvance(button->text()) + 8), 14);
    OvUILIB::setImagePainters(button, OvUILIB::buttonPicture(QLatin1String(OvLotteryForm::giveUpPicture)),
                              OvUILIB::slicedImageDrawer(2), [small](QPainter &painter, const QString &text) {
                                  painter.setFont(small);
                                  OvUILIB::defaultTextDrawer(painter, text);
                              });
    layout->addWidget(button);
    layout->addStretch();
    const QString person = m_winnerModel->index(row, 2).data(Qt::UserRole).toString();
    connect(button, &OvToolButton::clicked, this, [this, person] { giveUp(person); });
    m_table->setIndexWidget(m_winnerModel->index(row, 2), cell);
}

// ---- the records export

void OvLotteryControlWidget::exportRecords()
{
    if (!programItem())
        return;
    const QString folder = QFileDialog::getExistingDirectory(this, tr("设置保存路径"), QString(),
                                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty())
        exportRecordsTo(folder);
}

void OvLotteryControlWidget::exportRecordsTo(const QString &folder)
{
    OvLotteryMediaItem *draw = lotteryOf(programItem());
    if (!draw)
        return;
    const QString path = QDir(folder).filePath(OvLotteryRecordExport::fileName(QDateTime::currentDateTime()));
    QString error;
    if (!OvLotteryRecordExport::write(path, draw->records(true), &error))
        OvTipDlg::warning(this, tr("提示"), tr("抽奖纪录未能保存到 %1：%2").arg(QDir::toNativeSeparators(path), error));
}
