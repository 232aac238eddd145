#include "window/OvVideoInfoDisplay.h"

#include "engine/OvTransDispatch.h"
#include "window/OvAssistantStyle.h"
#include "window/OvCommonSizes.h"
#include "window/OvFolderReveal.h"
#include "widgets/OvToolButton.h"
#include "window/OvFrameDialog.h"
#include "window/OvMenu.h"
#include "window/OvRecordView.h"
#include "window/OvVideoSet.h"
#include "window/OvTipDlg.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

constexpr int kElideWidth = 290;

QString elided(const QString &text, const QFontMetrics &metrics)
{
    if (metrics.horizontalAdvance(text) <= kElideWidth)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, kElideWidth);
}

QLabel *label(QWidget *parent, const QString &text, const QString &style, int height)
{
    auto *made = new QLabel(text, parent);
    made->setStyleSheet(style);
    made->setFixedHeight(height);
    made->setMaximumWidth(1000);
    return made;
}

} // namespace

OvVideoInfoDisplay::OvVideoInfoDisplay(QWidget *parent)
    : QWidget(parent)
    , record(new TransSingle)
    , thumbnail(OvAssistantStyle::placeholderThumbnail())
{
    setObjectName(QStringLiteral("OvVideoInfoDisplay"));
    record->row = this;
    record->copyParams(*OvTransDispatch::instance()->defaultTask());
    build();
    setBackground(QStringLiteral("#000000"));
}

void OvVideoInfoDisplay::build()
{
    setFixedHeight(62);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 9, 0);
    layout->setSpacing(0);
    thumbnailWgt = new QWidget(this);
    thumbnailWgt->setObjectName(QStringLiteral("thumbnailWgt"));
    thumbnailWgt->setFixedSize(84, 50);
    thumbnailWgt->installEventFilter(this);
    layout->addWidget(thumbnailWgt);
    layout->addSpacing(16);

    auto *source = new QVBoxLayout;
    source->setSpacing(6);
    labelName = label(this, tr("文件名称"), QStringLiteral("font-size:13px;color:#e2e1e4;"), 15);
    labelSrcInfo = label(this, QStringLiteral("1920*1080,h264"), QStringLiteral("font:9pt Arial;color:#7d8ca9;"), 13);
    source->addStretch();
    source->addWidget(labelName);
    source->addWidget(labelSrcInfo);
    source->addStretch();
    layout->addLayout(source, 0);
    layout->addSpacing(30);
    layout->addStretch(1);

    auto *target = new QVBoxLayout;
    target->setSpacing(6);
    labelState = label(this, QString(), QString(), 15);
    setState(tr("排队中"), QStringLiteral("#c1d1f2"));
    frameProgress = new QFrame(this);
    frameProgress->setObjectName(QStringLiteral("frame_progress"));
    frameProgress->setFixedHeight(13);
    auto *progressRow = new QHBoxLayout(frameProgress);
    progressRow->setContentsMargins(0, 0, 0, 0);
    progressRow->setSpacing(9);
    progressBar = new QProgressBar(frameProgress);
    progressBar->setFixedSize(156, 12);
    progressBar->setTextVisible(false);
    progressBar->setRange(0, 100);
    labelPercent = label(frameProgress, QStringLiteral("0%"), QStringLiteral("font:9pt Arial;color:#32b6c0;"), 12);
    progressRow->addWidget(progressBar);
    progressRow->addWidget(labelPercent);
    progressRow->addStretch();
    frameProgress->hide();
    labelObjInfo = label(this, QStringLiteral("1920*1080,h264"), QStringLiteral("font:9pt Arial;color:#7d8ca9;"), 13);
    target->addStretch();
    target->addWidget(labelState);
    target->addWidget(frameProgress);
    target->addWidget(labelObjInfo);
    target->addStretch();
    auto *targetBox = new QWidget(this);
    targetBox->setObjectName(QStringLiteral("frame_Obj"));
    targetBox->setFixedWidth(270);
    targetBox->setLayout(target);
    layout->addWidget(targetBox);
    layout->addStretch(1);

    struct Tool
    {
        QPushButton **slot;
        const char *name;
        const char *strip;
        QString tip;
    } tools[] = {
        {&btnTransAgain, "btn_transAgain", "btn_restart_dis_nor_hot_press.png", tr("重新转码")},
        {&btnFilePosi, "btn_filePosi", "btn_file_dis_nor_hot_press.png", tr("打开目标文件夹")},
        {&btnSet, "btn_Set", "btn_main_set_dis_nor_hot_press.png", tr("设置")},
    };
    for (const Tool &tool : tools) {
        auto *button = new OvUILIB::OvToolButton(this);
        button->setObjectName(QString::fromLatin1(tool.name));
        button->setToolTip(tool.tip);
        button->setFixedSize(20, 20);
        OvAssistantStyle::setButtonStrip(button, QString::fromLatin1(tool.strip));
        layout->addWidget(button);
        layout->addSpacing(10);
        *tool.slot = button;
    }
    btnTransAgain->hide();
    connect(btnTransAgain, &QPushButton::clicked, this, &OvVideoInfoDisplay::transAgain);
    connect(btnFilePosi, &QPushButton::clicked, this, &OvVideoInfoDisplay::openTargetFolder);
    connect(btnSet, &QPushButton::clicked, this, &OvVideoInfoDisplay::showSettings);
}

void OvVideoInfoDisplay::setState(const QString &text, const QString &colour)
{
    stateColourText = colour;
    labelState->setText(text);
    labelState->setStyleSheet(QStringLiteral("font-size:13px;color:%1;").arg(colour));
}

void OvVideoInfoDisplay::setBackground(const QString &colour)
{
    // The row's parts show its background through.
    setStyleSheet(QStringLiteral("#OvVideoInfoDisplay{background-color:%1;}"
                                 "#frame_Obj,#frame_progress,#thumbnailWgt{background:transparent;}")
                      .arg(colour));
}

void OvVideoInfoDisplay::setFileName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    labelName->setText(elided(name, labelName->fontMetrics()));
    labelName->setToolTip(name);
    record->sourcePath = path;
}

void OvVideoInfoDisplay::setSelected(bool value)
{
    selected = value;
    setBackground(selected ? QStringLiteral("#2d2741") : QStringLiteral("#000000"));
}

QString OvVideoInfoDisplay::sourceInfoText(const SourceMediaInfo &value)
{
    const qint64 seconds = value.duration / 1000;
    const QString time = seconds < 86400 ? QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("hh:mm:ss"))
                                         : QString();
    return QStringLiteral("%1*%2,%3,%4hz,%5kbps,%6,%7MB")
        .arg(value.width)
        .arg(value.height)
        .arg(value.codec)
        .arg(int(value.frameRate))
        .arg(qint32(quint32(value.bitRate)) / 1000)
        .arg(time)
        .arg(value.fileSize >> 20);
}

QString OvVideoInfoDisplay::targetInfoText(const TransSingle &task, const SourceMediaInfo &source)
{
    QSize size(source.width, source.height);
    if (task.sizeMode == 26)
        size = task.targetSize;
    else if (task.sizeMode >= 1 && task.sizeMode <= commonSizes().size())
        size = commonSizes().at(task.sizeMode - 1);
    const QSize decisive = task.sizeMode == 0 ? QSize(source.width, source.height) : task.targetSize;
    QString codec;
    const char *const named[] = {"", "h264", "h265", "vp9", "hap"};
    if (task.codecMode >= 1 && task.codecMode <= 4) {
        codec = QString::fromLatin1(named[task.codecMode]);
    } else if (task.codecMode == 0) {
        const QString lower = source.codec.toLower();
        if (lower == QLatin1String("h264") || lower == QLatin1String("h265") || lower == QLatin1String("vp9"))
            codec = source.codec;
        else
            codec = (decisive.width() > 3840 || decisive.height() > 2160) ? QStringLiteral("h265")
                                                                        : QStringLiteral("h264");
    }
    QString rate;
    switch (task.frameRateMode) {
    case 0: rate = QString::number(int(source.frameRate)); break;
    case 1: rate = QStringLiteral("24"); break;
    case 2: rate = QStringLiteral("30"); break;
    case 3: rate = QStringLiteral("60"); break;
    case 4: rate = QString::number(task.frameRate); break;
    default: break;
    }
    return QStringLiteral("%1*%2,%3,%4hz").arg(size.width()).arg(size.height()).arg(codec, rate);
}

void OvVideoInfoDisplay::setMediaInfo(const SourceMediaInfo &value)
{
    info = value;
    const QString text = sourceInfoText(value);
    labelSrcInfo->setText(elided(text, labelSrcInfo->fontMetrics()));
    labelSrcInfo->setToolTip(text);
    record->duration = value.duration;
    updateTargetInfo();
}

void OvVideoInfoDisplay::updateTargetInfo()
{
    labelObjInfo->setText(targetInfoText(*record, info));
}

void OvVideoInfoDisplay::setProgress(int percent)
{
    progressBar->setValue(percent);
    labelPercent->setText(QStringLiteral("%1%").arg(percent));
}

void OvVideoInfoDisplay::onTransStarted()
{
    labelState->hide();
    frameProgress->show();
    record->transcoding = true;
}

void OvVideoInfoDisplay::onTransFinished(bool succeeded)
{
    lastRunOk = succeeded;
    labelState->show();
    frameProgress->hide();
    btnTransAgain->setVisible(!succeeded);
    if (succeeded)
        setState(tr("转换成功"), QStringLiteral("#b9c9e9"));
    else
        setState(tr("转换失败"), QStringLiteral("#af5083"));
    record->finished = true;
    record->transcoding = false;
    setProgress(0);
}

void OvVideoInfoDisplay::transAgain()
{
    record->finished = false;
    record->transcoding = false;
    setProgress(0);
    setState(tr("排队中"), QStringLiteral("#b9c9e9"));
    labelState->show();
    frameProgress->hide();
    lastRunOk = true;
    btnTransAgain->hide();
}

void OvVideoInfoDisplay::setThumbnail(const QImage &image)
{
    thumbnail = image;
    thumbnailWgt->update();
}

QString OvVideoInfoDisplay::stateText() const
{
    return labelState->text();
}

QString OvVideoInfoDisplay::stateColour() const
{
    return stateColourText;
}

QString OvVideoInfoDisplay::sourceInfoLabel() const
{
    return labelSrcInfo->text();
}

QString OvVideoInfoDisplay::targetInfoLabel() const
{
    return labelObjInfo->text();
}

bool OvVideoInfoDisplay::progressShown() const
{
    return !frameProgress->isHidden();
}

bool OvVideoInfoDisplay::retryShown() const
{
    return !btnTransAgain->isHidden();
}

QStringList OvVideoInfoDisplay::menuEntries() const
{
    QStringList entries;
    if (!lastRunOk)
        entries << tr("重新转码");
    entries << tr("设置") << tr("删除任务") << tr("打开源文件夹") << tr("打开目标文件夹") << tr("上移") << tr("下移")
            << tr("日志");
    return entries;
}

void OvVideoInfoDisplay::runMenuEntry(const QString &entry)
{
    if (entry == tr("重新转码"))
        transAgain();
    else if (entry == tr("设置"))
        showSettings();
    else if (entry == tr("删除任务"))
        emit deleteDisplay();
    else if (entry == tr("打开源文件夹"))
        openSourceFolder();
    else if (entry == tr("打开目标文件夹"))
        openTargetFolder();
    else if (entry == tr("上移"))
        emit upDisplay();
    else if (entry == tr("下移"))
        emit downDisplay();
    else if (entry == tr("日志"))
        showLog();
}

bool OvVideoInfoDisplay::applyParams(const TransSingle &chosen)
{
    bool restart = false;
    if (record->differs(chosen)) {
        restart = OvTransDispatch::instance()->stopIfCurrent(this);
        transAgain();
    }
    record->copyParams(chosen);
    updateTargetInfo();
    return restart;
}

void OvVideoInfoDisplay::showSettings()
{
    auto *form = new OvVideoSet;
    form->setTask(record);
    OvFrameDialog dialog(tr("参数设置"), form, OvFrameDialog::Ok | OvFrameDialog::Cancel, window());
    dialog.setMargin(20, 18, 20, 11);
    if (dialog.exec() != OvFrameDialog::Ok)
        return;
    if (applyParams(*form->task()))
        OvTransDispatch::instance()->dispatchNext();
}

void OvVideoInfoDisplay::openSourceFolder()
{
    OvFolderReveal::reveal(record->sourcePath);
}

void OvVideoInfoDisplay::openTargetFolder()
{
    OvFolderReveal::reveal(record->outputPath);
}

void OvVideoInfoDisplay::showLog()
{
    OvFrameDialog dialog(tr("日志面板"), new OvRecordView(log), OvFrameDialog::Ok, window());
    dialog.exec();
}

bool OvVideoInfoDisplay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == thumbnailWgt && event->type() == QEvent::Paint && !thumbnail.isNull()) {
        QPainter painter(thumbnailWgt);
        painter.drawImage(thumbnailWgt->rect(), thumbnail);
    }
    return QWidget::eventFilter(watched, event);
}

void OvVideoInfoDisplay::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton)
        return;
    OvMenu menu(menuEntries().join(QLatin1Char('-')), this);
    connect(&menu, &OvMenu::clicked, this, &OvVideoInfoDisplay::runMenuEntry);
    menu.exec(event->globalPos());
}

void OvVideoInfoDisplay::enterEvent(QEvent *event)
{
    setBackground(QStringLiteral("#212335"));
    QWidget::enterEvent(event);
}

void OvVideoInfoDisplay::leaveEvent(QEvent *event)
{
    setSelected(selected);
    QWidget::leaveEvent(event);
}
