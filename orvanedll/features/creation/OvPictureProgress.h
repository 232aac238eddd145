#pragma once
// The picture-optimisation progress: runs a PictureOptimizeTask (all
// pictures, one picture, or optimisation switched off for all) with its own
// pool of at most 4 jobs, shows how far it is and which picture is next, and
// ends its framed dialog itself when done. Cancel drops the jobs not yet
// started and waits up to 2 s for the running ones; their reports, and any
// that arrive after the dialog is gone, change nothing.
#include "dialogs/OvDialogContentBase.h"
#include "media/OvPictureProgressRunner.h"

#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <functional>

class OvImageMediaItem;
class OvPicOptimizeDeal;
class QLabel;
class QProgressBar;

class OvPictureProgress : public OvDialogContentBase
{
    Q_OBJECT
public:
    enum Mode { AllPictures, SinglePicture, CancelOptimisation };
    static constexpr int maxJobs = 4;
    static constexpr int allTickMs = 200;
    static constexpr int singleTickMs = 50;
    static constexpr int cancelWaitMs = 2000;

    explicit OvPictureProgress(QWidget *parent = nullptr);
    ~OvPictureProgress() override;

    void getFixedSize(int &width, int &height) override;
    // A PictureOptimizeTask: starts the work.
    void setParam(void *param) override;
    void onCancel() override;
    void onClose() override;

    // Where the jobs go: the dialog's pool unless a test takes them.
    using DealStarter = std::function<void(OvPicOptimizeDeal *deal)>;
    void setDealStarter(DealStarter starter) { m_starter = std::move(starter); }

    Mode mode() const { return m_mode; }
    int total() const { return m_total; }
    int doneCount() const { return m_done; }
    bool isFinished() const { return m_finished; }
    QProgressBar *progressBar() const { return m_bar; }
    QLabel *pathLabel() const { return m_path; }
    QLabel *stateLabel() const { return m_label; }

public slots:
    void onTimerOut();
    void onOptimizeDealFinish(const QStringList &result);

private:
    void startAll(const PictureOptimizeTask &task);
    void startSingle(const PictureOptimizeTask &task);
    void startCancel();
    void startDeal(OvImageMediaItem *item, bool explicitSize, int width, int height);
    void refuseLostSource();
    void finish();

    QProgressBar *m_bar = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_path = nullptr;
    QTimer m_timer;
    QThreadPool m_pool;
    DealStarter m_starter;
    Mode m_mode = AllPictures;
    int m_total = 0;
    int m_done = 0;
    int m_pseudo = 0;
    bool m_cancelled = false;
    bool m_finished = false;
    QList<QPointer<OvImageMediaItem>> m_work;
    QStringList m_names;
};
