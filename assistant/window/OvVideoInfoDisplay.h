#pragma once
// One task row of the assistant's list: the thumbnail, the file name over the
// source's facts, the state (queued, progress, succeeded, failed) over the
// target's facts, and the buttons to transcode again and open the target
// folder. The queue reports to it through OvTransRow.
#include "engine/OvTransRow.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QFrame;

class OvVideoInfoDisplay : public QWidget, public OvTransRow
{
    Q_OBJECT
public:
    explicit OvVideoInfoDisplay(QWidget *parent = nullptr);

    void setFileName(const QString &path);
    void setSelected(bool value);
    bool isSelected() const { return selected; }
    void updateTargetInfo();
    void transAgain();
    // The row's parameter dialog.
    void showSettings();
    // New parameters: a change stops the row's run (true when it was the
    // current one) and queues the task again; then they are copied in.
    bool applyParams(const TransSingle &chosen);
    void setThumbnail(const QImage &image);
    QImage thumbnailImage() const { return thumbnail; }
    QString logText() const { return log; }
    bool lastRunSucceeded() const { return lastRunOk; }
    // The entries of the row's menu, in order.
    QStringList menuEntries() const;
    // Runs the action of a menu entry's text.
    void runMenuEntry(const QString &entry);

    QString stateText() const;
    QString stateColour() const;
    QString sourceInfoLabel() const;
    QString targetInfoLabel() const;
    bool progressShown() const;
    bool retryShown() const;

    // "W*H,codec,FPShz,KBPSkbps,hh:mm:ss,MBMB"; the time empty from 24 h on.
    static QString sourceInfoText(const SourceMediaInfo &info);
    // "W*H,codec,FPShz" of what the task will make of the source.
    static QString targetInfoText(const TransSingle &task, const SourceMediaInfo &info);

    // OvTransRow
    QSharedPointer<TransSingle> task() const override { return record; }
    QObject *guard() override { return this; }
    SourceMediaInfo mediaInfo() const override { return info; }
    void setMediaInfo(const SourceMediaInfo &value) override;
    void onTransStarted() override;
    void setProgress(int percent) override;
    void onTransFinished(bool succeeded) override;
    void appendLog(const QString &text) override { log += text; }

Q_SIGNALS:
    void deleteDisplay();
    void upDisplay();
    void downDisplay();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void build();
    void setState(const QString &text, const QString &colour);
    void setBackground(const QString &colour);
    void openSourceFolder();
    void openTargetFolder();
    void showLog();

    QSharedPointer<TransSingle> record;
    SourceMediaInfo info;
    bool selected = false;
    bool lastRunOk = true;
    QImage thumbnail;
    QString log;
    QString stateColourText;

    QWidget *thumbnailWgt = nullptr;
    QLabel *labelName = nullptr;
    QLabel *labelSrcInfo = nullptr;
    QLabel *labelState = nullptr;
    QFrame *frameProgress = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *labelPercent = nullptr;
    QLabel *labelObjInfo = nullptr;
    QPushButton *btnTransAgain = nullptr;
    QPushButton *btnFilePosi = nullptr;
    QPushButton *btnSet = nullptr;
};
