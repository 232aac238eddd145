#include "features/creation/OvPictureProgress.h"

#include "features/creation/OvPicOptimizeDeal.h"
#include "media/E_MediaType.h"
#include "media/OvImageMediaItem.h"
#include "media/OvPictureOptimize.h"

#include "dialogs/OvTipDlg.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

namespace {

QLabel *placedLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

OvPictureProgress::OvPictureProgress(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvPictureProgress"));
    resize(549, 64);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setGeometry(1, 3, 531, 23);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_bar->setStyleSheet(QStringLiteral("QProgressBar{background:white;border:none;}"
                                        "QProgressBar::chunk{background:#02C8AA;}"));
    m_label = placedLabel(this, "label", tr("正在优化"), QRect(20, 30, 51, 21));
    m_path = placedLabel(this, "pathLabel", QString(), QRect(80, 30, 281, 21));
    connect(&m_timer, &QTimer::timeout, this, &OvPictureProgress::onTimerOut);
    m_pool.setMaxThreadCount(maxJobs);
    updateButtonMask(OvFrameDialog::Cancel);
}

OvPictureProgress::~OvPictureProgress()
{
    m_timer.stop();
    m_cancelled = true;
    m_pool.clear();
    m_pool.waitForDone();
}

void OvPictureProgress::getFixedSize(int &width, int &height)
{
    width = 549;
    height = 64;
}

void OvPictureProgress::setParam(void *param)
{
    if (!param)
        return;
    const PictureOptimizeTask &task = *static_cast<const PictureOptimizeTask *>(param);
    if (!task.on)
        startCancel();
    else if (task.all)
        startAll(task);
    else
        startSingle(task);
}

void OvPictureProgress::startAll(const PictureOptimizeTask &task)
{
    m_mode = AllPictures;
    m_done = 0;
    OvPictureOptimize *optimiser = OvPictureOptimize::instance();
    for (OvImageMediaItem *item : OvPictureOptimize::pictureItems()) {
        if (OvPictureOptimize::inReservedGroup(item) || item->sourceState() == SS_Missing)
            continue;
        item->setOptSize(task.width, task.height);
        // A copy made before switches the item over at once.
        if (optimiser->hasUsableCopy(item->filePath(), QSize(task.width, task.height))) {
            item->setPictureOpt(true);
            continue;
        }
        m_work.append(item);
        m_names.append(QFileInfo(item->filePath()).fileName());
    }
    m_total = m_names.size();
    m_timer.start(allTickMs);
    for (const QPointer<OvImageMediaItem> &item : m_work)
        startDeal(item, false, 0, 0);
}

void OvPictureProgress::startSingle(const PictureOptimizeTask &task)
{
    m_mode = SinglePicture;
    m_total = 1;
    m_pseudo = 0;
    if (!task.item || task.item->sourceState() == SS_Missing) {
        // No job would ever report: end at once and say why, instead of
        // standing at 100 % until Cancel.
        QTimer::singleShot(0, this, &OvPictureProgress::refuseLostSource);
        return;
    }
    m_timer.start(singleTickMs);
    m_work.append(task.item);
    startDeal(task.item, true, task.width, task.height);
}

void OvPictureProgress::startCancel()
{
    m_mode = CancelOptimisation;
    m_done = 0;
    m_label->setText(tr("取消优化"));
    for (OvImageMediaItem *item : OvPictureOptimize::pictureItems()) {
        if (!item->pictureOptEnabled())
            continue;
        m_work.append(item);
        m_names.append(QFileInfo(item->filePath()).fileName());
    }
    m_total = m_work.size();
    m_timer.start(allTickMs);
}

void OvPictureProgress::startDeal(OvImageMediaItem *item, bool explicitSize, int width, int height)
{
    auto *deal = new OvPicOptimizeDeal(item->filePath(), item->name(), explicitSize);
    deal->setSize(width, height);
    deal->setItemId(item->safeId());
    // Queued from the pool's thread; a report for a dialog that is gone is
    // dropped with the connection.
    connect(deal, &OvPicOptimizeDeal::optimizeFinish, this, &OvPictureProgress::onOptimizeDealFinish);
    if (m_starter)
        m_starter(deal);
    else
        m_pool.start(deal);
}

void OvPictureProgress::refuseLostSource()
{
    m_finished = true;
    OvTipDlg::warning(this, tr("素材优化"), tr("图片源文件已丢失，无法优化"));
    done(OvFrameDialog::Cancel);
}

void OvPictureProgress::onTimerOut()
{
    if (m_finished)
        return;
    switch (m_mode) {
    case CancelOptimisation:
        for (const QPointer<OvImageMediaItem> &item : m_work) {
            if (item)
                OvPictureOptimize::instance()->resetItemOpt(item);
            ++m_done;
            m_bar->setValue(m_done * 100 / m_total);
        }
        finish();
        return;
    case SinglePicture:
        if (m_pseudo <= 100)
            m_pseudo += 10;
        m_bar->setValue(qMin(m_pseudo, 100));
        return;
    case AllPictures:
        if (m_total == 0) {
            finish();
            return;
        }
        m_bar->setValue(m_done * 100 / m_total);
        m_path->setText(m_names.value(m_done));
        if (m_done == m_total) {
            m_path->clear();
            finish();
        }
        return;
    }
}

void OvPictureProgress::onOptimizeDealFinish(const QStringList &result)
{
    if (m_cancelled || m_finished)
        return;
    ++m_done;
    OvPictureOptimize::applyReport(result);
    if (m_done >= m_total) {
        m_label->setText(tr("优化完成"));
        m_path->clear();
        finish();
    }
}

void OvPictureProgress::finish()
{
    m_timer.stop();
    m_finished = true;
    m_bar->setValue(100);
    updateButtonMask(OvFrameDialog::Ok);
    done(OvFrameDialog::Ok);
}

void OvPictureProgress::onCancel()
{
    m_timer.stop();
    m_cancelled = true;
    m_pool.clear();
    m_pool.waitForDone(cancelWaitMs);
}

void OvPictureProgress::onClose()
{
    m_timer.stop();
}
