#include "features/record/OvMakeVideoPage.h"

#include "features/record/OvPrePlanChainLength.h"
#include "features/record/OvVideoRecordManager.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "ui/programeditor/OvProgramEditWidget.h"

#include "msgbus/OvMsgEngine.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace {

const QString realStageGuid = QStringLiteral("{149E763C-327B-4438-A932-65C8D4131485}");
constexpr int customSizeIndex = 3;
constexpr int customFpsIndex = 5;

QLineEdit *numberEdit(QWidget *parent, int least, int most)
{
    auto *edit = new QLineEdit(parent);
    edit->setValidator(new QIntValidator(least, most, edit));
    return edit;
}

void setTextQuietly(QLineEdit *edit, const QString &text)
{
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

QPointer<OvMakeVideoPage> &lastPage()
{
    static QPointer<OvMakeVideoPage> page;
    return page;
}

} // namespace

OvMakeVideoPage::OvMakeVideoPage(QWidget *parent)
    : QWidget(parent),
      settings(OvVideoRecordManager::instance()->recordParam()),
      run(std::make_shared<st_MakeVideoParam>()),
      fpsValues{24.0, 25.0, 29.97, 30.0, 60.0},
      audioBitrates{64, 128, 192, 256},
      sampleRates{16000, 22050, 32000, 44100, 48000}
{
    setObjectName(QStringLiteral("OvMakeVideoPage"));
    lastPage() = this;
    buildControls();
    loadSettings();
    diskTimer = new QTimer(this);
    diskTimer->setInterval(1000);
    connect(diskTimer, &QTimer::timeout, this, &OvMakeVideoPage::IsDiskAvailable);
    connect(&pushStart, &QFutureWatcher<bool>::finished, this, &OvMakeVideoPage::onPushStarted);
    connect(&encodeStart, &QFutureWatcher<bool>::finished, this, &OvMakeVideoPage::onEncodeStarted);
    updateRows();
}

OvMakeVideoPage::~OvMakeVideoPage()
{
    if (recording || pushOutput || recordOutput)
        stopRecord();
}

QFrame *OvMakeVideoPage::addRow(const QString &label, const QList<QWidget *> &controls)
{
    auto *row = new QFrame(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(8, 2, 8, 2);
    auto *caption = new QLabel(label, row);
    caption->setFixedWidth(104);
    line->addWidget(caption);
    for (QWidget *control : controls) {
        control->setParent(row);
        line->addWidget(control);
    }
    layout()->addWidget(row);
    rows.append(row);
    return row;
}

void OvMakeVideoPage::buildControls()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(2);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#OvMakeVideoPage{background:#1d1d1d;}QLabel{color:#BBBBBB;}QCheckBox{color:#969AA6;}"
        "QLineEdit,QComboBox,QTimeEdit{background:#0b0b0b;color:#DDDDDD;border:1px solid #3a3a3a;padding:2px;}"
        "QLineEdit:disabled,QComboBox:disabled,QTimeEdit:disabled{color:#6a6a6a;}"
        "QComboBox QAbstractItemView{background:#0b0b0b;color:#DDDDDD;selection-background-color:#2f6fd0;}"
        "QPushButton{background:#2d2d32;color:#DDDDDD;border:1px solid #3a3a3a;border-radius:5px;padding:4px;}"
        "QPushButton:checked{background:#2f6fd0;}"));
    name = new QLineEdit;
    name->setObjectName(QStringLiteral("lineEdit_name"));
    addRow(tr("名称："), {name});
    kind = new QComboBox;
    kind->setObjectName(QStringLiteral("cmbRecordType"));
    kind->addItems({tr("RTMP直播推流"), tr("录制"), tr("合成节目"), tr("合成预案"), tr("截图")});
    addRow(tr("类型："), {kind});
    rtmp = new QLineEdit;
    rtmp->setObjectName(QStringLiteral("lineEdit_rtmp"));
    rowRtmp = addRow(tr("推流地址："), {rtmp});
    folder = new QLineEdit;
    folder->setObjectName(QStringLiteral("lineEdit_path"));
    rowFolder = addRow(tr("存储路径："), {folder});
    region = new QComboBox;
    region->addItems({tr("节目内容区域"), tr("自定义区域")});
    rowRegion = addRow(tr("录制区域："), {region});
    frameShown = new QCheckBox(tr("显示录制框"));
    frameEditable = new QCheckBox(tr("编辑录制框"));
    rowFrame = addRow(QString(), {frameShown, frameEditable});
    regionX = numberEdit(nullptr, -100000, 100000);
    regionY = numberEdit(nullptr, -100000, 100000);
    rowCustomXY = addRow(tr("位置："), {regionX, regionY});
    regionWidth = numberEdit(nullptr, 0, 100000);
    regionHeight = numberEdit(nullptr, 0, 100000);
    rowCustomSize = addRow(tr("大小："), {regionWidth, regionHeight});
    lengthMode = new QComboBox;
    lengthMode->setObjectName(QStringLiteral("cmbLength"));
    lengthMode->addItems({tr("节目时长"), tr("自定义时长")});
    length = new QTimeEdit;
    length->setObjectName(QStringLiteral("timeEdit"));
    length->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    length->setTime(QTime(0, 0, 10));
    rowLength = addRow(tr("时长："), {lengthMode, length});
    size = new QComboBox;
    size->setObjectName(QStringLiteral("cmbResolusion"));
    size->addItems({QStringLiteral("1920*1080"), QStringLiteral("1280*720"), QStringLiteral("3840*2160"), tr("自定义")});
    rowSize = addRow(tr("分辨率："), {size});
    customWidth = numberEdit(nullptr, 0, 99999);
    customWidth->setObjectName(QStringLiteral("lineEdit_width"));
    customHeight = numberEdit(nullptr, 0, 99999);
    customHeight->setObjectName(QStringLiteral("lineEdit_height"));
    rowOwnSize = addRow(tr("自定义："), {customWidth, customHeight});
    quality = new QComboBox;
    quality->addItems({tr("低"), tr("中"), tr("高"), tr("超高")});
    rowQuality = addRow(tr("质量："), {quality});
    rateMode = new QComboBox;
    rateMode->addItems({tr("质量等级"), tr("码率")});
    rowRateMode = addRow(tr("码率模式："), {rateMode});
    videoBitrate = numberEdit(nullptr, 0, std::numeric_limits<int>::max());
    rowBitrate = addRow(tr("码率(kbps)："), {videoBitrate});
    fps = new QComboBox;
    for (double value : qAsConst(fpsValues))
        fps->addItem(QString::number(value));
    fps->addItem(tr("自定义"));
    rowFps = addRow(tr("帧率："), {fps});
    fpsCustom = numberEdit(nullptr, 1, 240);
    rowFpsCustom = addRow(tr("自定义帧率："), {fpsCustom});
    audioSource = new QComboBox;
    audioSource->addItems({tr("声卡输出"), tr("默认声音")});
    rowAudioSource = addRow(tr("音频来源："), {audioSource});
    audioCodec = new QComboBox;
    audioCodec->addItems({QStringLiteral("AAC"), QStringLiteral("MP3")});
    rowAudioCodec = addRow(tr("音频编码："), {audioCodec});
    audioBitrate = new QComboBox;
    for (int value : qAsConst(audioBitrates))
        audioBitrate->addItem(QString::number(value));
    rowAudioBitrate = addRow(tr("音频码率："), {audioBitrate});
    sampleRate = new QComboBox;
    for (int value : qAsConst(sampleRates))
        sampleRate->addItem(QString::number(value));
    rowSampleRate = addRow(tr("采样率："), {sampleRate});
    compact = new QPushButton(tr("精简"));
    compact->setCheckable(true);
    start = new QPushButton(tr("开始合成"));
    start->setObjectName(QStringLiteral("pushButton_start"));
    startFrame = addRow(QString(), {compact, start});
    page->addStretch();

    connect(kind, qOverload<int>(&QComboBox::currentIndexChanged), this, &OvMakeVideoPage::onRecordTypeChange);
    connect(region, qOverload<int>(&QComboBox::currentIndexChanged), this, &OvMakeVideoPage::onRecordRegionChange);
    connect(frameShown, &QCheckBox::toggled, this, [this](bool shown) {
        frameEditable->setVisible(shown);
        onCustomOptionChanged();
    });
    connect(frameEditable, &QCheckBox::toggled, this, [this](bool editable) {
        onCustomOptionChanged();
        OvMsgEngine::instance()->sendMessage(RecordFrameEditable, editable);
    });
    for (QLineEdit *edit : {regionX, regionY, regionWidth, regionHeight})
        connect(edit, &QLineEdit::editingFinished, this, &OvMakeVideoPage::onPointRectChange);
    connect(lengthMode, qOverload<int>(&QComboBox::currentIndexChanged), this, &OvMakeVideoPage::onChooseLenthChange);
    connect(length, &QTimeEdit::timeChanged, this, &OvMakeVideoPage::onTimeEditChange);
    connect(size, &QComboBox::currentTextChanged, this, &OvMakeVideoPage::onResolusionChange);
    connect(customWidth, &QLineEdit::editingFinished, this, &OvMakeVideoPage::onSelfSizeChange);
    connect(customHeight, &QLineEdit::editingFinished, this, &OvMakeVideoPage::onSelfSizeChange);
    connect(rateMode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { updateRows(); });
    connect(videoBitrate, &QLineEdit::editingFinished, this, &OvMakeVideoPage::onVideoRateChanged);
    connect(fps, qOverload<int>(&QComboBox::currentIndexChanged), this, &OvMakeVideoPage::onFpsChanged);
    connect(compact, &QPushButton::toggled, this, [this] { updateRows(); });
    connect(start, &QPushButton::clicked, this, &OvMakeVideoPage::onBeginRecord);
}

OvMakeVideoPage *OvMakeVideoPage::current()
{
    return lastPage();
}

// The page opens with what it last saved.
void OvMakeVideoPage::loadSettings()
{
    const st_VideoRecordStru &saved = *settings;
    name->setText(saved.name);
    folder->setText(saved.path);
    rtmp->setText(saved.rtmp);
    kind->setCurrentIndex(qBound(int(Push), saved.recordType, int(Screenshot)));
    region->setCurrentIndex(qBound(0, saved.recordRegion, 1));
    frameShown->setChecked(saved.visible);
    frameEditable->setChecked(false);
    const QStringList position = saved.position.split(QLatin1Char(','));
    QLineEdit *edits[] = {regionX, regionY, regionWidth, regionHeight};
    for (int i = 0; i < 4; ++i)
        edits[i]->setText(position.value(i, i < 2 ? QStringLiteral("0") : QStringLiteral("100")).trimmed());
    const int sizeIndex = saved.customSize ? customSizeIndex : size->findText(saved.size);
    size->setCurrentIndex(sizeIndex < 0 ? 0 : sizeIndex);
    const QStringList own = saved.size.split(QLatin1Char('*'));
    customWidth->setText(own.value(0, QStringLiteral("1920")));
    customHeight->setText(own.value(1, QStringLiteral("1080")));
    quality->setCurrentIndex(qBound(0, saved.quality, quality->count() - 1));
    rateMode->setCurrentIndex(saved.customRate ? 1 : 0);
    videoBitrate->setText(QString::number(saved.videoBitrate));
    fps->setCurrentIndex(qBound(0, saved.fps, customFpsIndex));
    fpsCustom->setText(QString::number(saved.fpsCus));
    audioSource->setCurrentIndex(qBound(0, saved.audioSource, audioSource->count() - 1));
    audioCodec->setCurrentIndex(saved.audioEncode == 0 ? 0 : 1);
    audioBitrate->setCurrentIndex(qBound(0, saved.audioBitrate, audioBitrate->count() - 1));
    sampleRate->setCurrentIndex(qBound(0, saved.audioSampleRate, sampleRate->count() - 1));
    onRecordTypeChange(kind->currentIndex());
}

void OvMakeVideoPage::saveSettings()
{
    st_VideoRecordStru &saved = *settings;
    saved.name = name->text().trimmed();
    saved.path = folder->text();
    saved.rtmp = rtmp->text();
    saved.recordType = kind->currentIndex();
    saved.recordRegion = region->currentIndex();
    saved.visible = frameShown->isChecked();
    saved.editable = frameEditable->isChecked();
    saved.position = QStringLiteral("%1,%2,%3,%4")
                         .arg(regionX->text(), regionY->text(), regionWidth->text(), regionHeight->text());
    saved.customSize = size->currentIndex() > 2;
    saved.size = saved.customSize
                     ? QStringLiteral("%1*%2").arg(customWidth->text().trimmed(), customHeight->text().trimmed())
                     : size->currentText();
    saved.quality = quality->currentIndex();
    saved.customRate = rateMode->currentIndex() == 1;
    saved.videoBitrate = videoBitrate->text().toInt();
    saved.fps = fps->currentIndex();
    saved.fpsCus = fpsCustom->text().toInt();
    saved.audioSource = audioSource->currentIndex();
    saved.audioEncode = audioCodec->currentIndex();
    saved.audioBitrate = audioBitrate->currentIndex();
    saved.audioSampleRate = sampleRate->currentIndex();
}

void OvMakeVideoPage::updateRows()
{
    const int chosen = kind->currentIndex();
    const bool full = !compact->isChecked();
    const bool encodes = chosen != Screenshot;
    rowRtmp->setVisible(chosen == Push);
    rowFolder->setVisible(chosen != Push);
    rowRegion->setVisible(full);
    rowFrame->setVisible(full && region->currentIndex() == 1);
    rowCustomXY->setVisible(full && region->currentIndex() == 1);
    rowCustomSize->setVisible(full && region->currentIndex() == 1);
    rowSize->setVisible(full);
    rowOwnSize->setVisible(full && size->currentIndex() == customSizeIndex);
    rowLength->setVisible(full && chosen == ComposeProgram);
    length->setVisible(lengthMode->currentIndex() == 1);
    rowQuality->setVisible(full && encodes && chosen != Push);
    rowRateMode->setVisible(full && encodes);
    rowBitrate->setVisible(full && encodes && (chosen == Push || rateMode->currentIndex() == 1));
    rowFps->setVisible(full && encodes);
    rowFpsCustom->setVisible(full && encodes && fps->currentIndex() == customFpsIndex);
    for (QFrame *audio : {rowAudioSource, rowAudioCodec, rowAudioBitrate, rowSampleRate})
        audio->setVisible(full && encodes);
}

void OvMakeVideoPage::onRecordTypeChange(int index)
{
    if (index == Push) {
        const QSignalBlocker quiet(rateMode);
        rateMode->setCurrentIndex(1);
        rateMode->setEnabled(false);
    } else {
        rateMode->setEnabled(true);
    }
    updateRows();
}

void OvMakeVideoPage::onRecordRegionChange(int index)
{
    updateRows();
    if (sender() != region)
        return;
    if (index == 1)
        onCustomOptionChanged();
    else if (OvStageItem *stage = realStage())
        stage->setRecordFrameVisible(false, frameEditable->isChecked());
}

void OvMakeVideoPage::onCustomOptionChanged()
{
    if (region->currentIndex() != 1)
        return;
    if (OvStageItem *stage = realStage())
        stage->setRecordFrameVisible(frameShown->isChecked(), frameEditable->isChecked());
}

void OvMakeVideoPage::onPointRectChange()
{
    for (QLineEdit *side : {regionWidth, regionHeight})
        if (side->text().toInt() < 20)
            setTextQuietly(side, QStringLiteral("20"));
    OvRenderRectBase *frame = recordFrame();
    if (!frame)
        return;
    PointRect &rect = frame->dstRect();
    rect = OvPointRectGeometry::rectAt(regionX->text().toInt(), regionY->text().toInt(), regionWidth->text().toInt(),
                                       regionHeight->text().toInt());
    frame->update(true);
}

void OvMakeVideoPage::onSelfSizeChange()
{
    const auto inRange = [](const QLineEdit *edit) {
        const int value = edit->text().trimmed().toInt();
        return value >= 100 && value <= 15360;
    };
    if (!inRange(customWidth))
        setTextQuietly(customWidth, QStringLiteral("1920"));
    if (!inRange(customHeight))
        setTextQuietly(customHeight, QStringLiteral("1080"));
}

void OvMakeVideoPage::onVideoRateChanged()
{
    bool number = false;
    const qint64 rate = videoBitrate->text().toLongLong(&number);
    if (!number || rate < 256 || rate > 2048000)
        setTextQuietly(videoBitrate, QStringLiteral("2048"));
}

void OvMakeVideoPage::onTimeEditChange(const QTime &time)
{
    const QSignalBlocker quiet(length);
    if (time == QTime(0, 0, 0))
        length->setTime(QTime(0, 0, 10));
    else if (time > QTime(4, 0, 0))
        length->setTime(QTime(4, 0, 0));
}

void OvMakeVideoPage::onResolusionChange(const QString &)
{
    updateRows();
}

void OvMakeVideoPage::onChooseLenthChange(int index)
{
    if (index != -1)
        updateRows();
}

void OvMakeVideoPage::onFpsChanged(int index)
{
    if (index != -1)
        updateRows();
}

void OvMakeVideoPage::setFramesEnabled(bool enabled)
{
    for (QFrame *row : qAsConst(rows))
        if (row != startFrame)
            row->setEnabled(enabled);
}

void OvMakeVideoPage::closeFrameEditing()
{
    if (region->currentIndex() != 1 || !frameEditable->isChecked())
        return;
    if (OvStageItem *stage = realStage())
        stage->setRecordFrameVisible(frameShown->isChecked(), false);
    OvMsgEngine::instance()->sendMessage(RecordFrameEditable, false);
    const QSignalBlocker quiet(frameEditable);
    frameEditable->setChecked(false);
}

OvStageItem *OvMakeVideoPage::realStage()
{
    OvStageManager *stages = OvStageManager::instance();
    return stages ? stages->stage(realStageGuid) : nullptr;
}

void OvMakeVideoPage::ensureRecordFrame()
{
    OvStageItem *stage = realStage();
    if (!stage || stage->recordFrame())
        return;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *editor = qobject_cast<OvProgramEditWidget *>(top);
        if (!editor)
            editor = top->findChild<OvProgramEditWidget *>();
        if (editor) {
            editor->createRecordFrame4Stage(stage);
            return;
        }
    }
}

void OvMakeVideoPage::showEvent(QShowEvent *event)
{
    ensureRecordFrame();
    QWidget::showEvent(event);
}

OvRenderRectBase *OvMakeVideoPage::recordFrame() const
{
    OvStageItem *stage = realStage();
    return stage ? stage->recordFrame() : nullptr;
}

PointRect OvMakeVideoPage::wholeStage()
{
    return OvPointRectGeometry::rectAt(0, 0, 1920, 1080);
}

PointRect OvMakeVideoPage::recordRect()
{
    OvRenderRectBase *frame = recordFrame();
    if (!frame)
        return wholeStage();
    if (region->currentIndex() == 0)
        fitRegionToContent();
    return frame->dstRect();
}

// The axis-aligned box around every corner of the files' rectangles.
void OvMakeVideoPage::fitRegionToContent()
{
    OvRenderRectBase *frame = recordFrame();
    OvProgramItem *program = OvProgramManager::instance()->currentCanvasProgram();
    if (!frame || !program)
        return;
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (OvProgramFileItem *file : program->getAllFiles()) {
        OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
        if (!rect)
            continue;
        for (const DPOINT &corner : rect->dstRect().pt) {
            left = any ? qMin(left, corner.x) : corner.x;
            top = any ? qMin(top, corner.y) : corner.y;
            right = any ? qMax(right, corner.x) : corner.x;
            bottom = any ? qMax(bottom, corner.y) : corner.y;
            any = true;
        }
    }
    if (!any)
        return;
    frame->dstRect() = OvPointRectGeometry::rectAt(left, top, right - left, bottom - top);
    frame->update(true);
}

qint64 OvMakeVideoPage::programDuration() const
{
    OvProgramItem *program = OvProgramManager::instance()->currentCanvasProgram();
    if (!program)
        return 0;
    qint64 longest = 0;
    for (OvProgramFileItem *file : program->getAllFiles()) {
        if (!file)
            continue;
        if (file->record().mainfile)
            return file->playDuration();
        longest = qMax(longest, file->playDuration());
    }
    return longest;
}

// The chain starts at the pre-plan the real stage plays, a colour-key one
// opened over it first.
qint64 OvMakeVideoPage::preplanChainDuration() const
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return 0;
    OvMediaItemBase *playing = library->realKv() ? library->realKv() : library->realPrePlan();
    return OvPrePlanChainLength::from(dynamic_cast<OvPrePlanMediaItem *>(playing));
}
