#include "window/OvVideoSet.h"

#include "window/OvCommonSizes.h"
#include "window/OvFolderReveal.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Limit
{
    int low;
    int high;
    const char *replacement;
};

QComboBox *choice(QWidget *parent, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->addItems(items);
    box->setFixedSize(240, 22);
    return box;
}

QLineEdit *numberEdit(QWidget *parent, const QString &text, int width)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setFixedSize(width, 22);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

QHBoxLayout *line(QVBoxLayout *block, QWidget *parent, const QString &caption)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(15, 0, 0, 0);
    auto *label = new QLabel(caption, parent);
    // Longer translations widen the caption instead of being cut.
    label->setMinimumSize(66, 22);
    label->setMaximumSize(130, 22);
    row->addWidget(label);
    block->addLayout(row);
    return row;
}

} // namespace

OvVideoSet::OvVideoSet(QWidget *parent)
    : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvVideoSet"));
    setWindowTitle(QStringLiteral("OvVideoSet"));
    setFocusPolicy(Qt::StrongFocus);
    build();
    connectChoices();
    for (QLineEdit *edit : {editBitrate, editFps, editWidth, editHeight})
        edit->installEventFilter(this);
    resize(585, 343);
}

void OvVideoSet::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *folderRow = new QHBoxLayout;
    folderRow->setSpacing(11);
    auto *folderLabel = new QLabel(tr("目标文件夹："), this);
    folderLabel->setMinimumWidth(91);
    folderLabel->setMaximumWidth(130);
    editPath = new QLineEdit(this);
    editPath->setReadOnly(true);
    editPath->setFixedSize(320, 22);
    auto *choose = new QPushButton(tr("选择"), this);
    auto *open = new QPushButton(tr("打开"), this);
    for (QPushButton *button : {choose, open}) {
        button->setMinimumSize(64, 22);
        button->setMaximumSize(90, 22);
    }
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(editPath);
    folderRow->addWidget(choose);
    folderRow->addWidget(open);
    folderRow->addStretch();
    layout->addLayout(folderRow);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(
            this, tr("选择文件夹"), editPath->text(), QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
        if (!folder.isEmpty())
            setFolder(folder);
    });
    connect(open, &QPushButton::clicked, this, [this] { OvFolderReveal::reveal(editPath->text()); });

    auto *video = new QGroupBox(tr("视频"), this);
    auto *videoLines = new QVBoxLayout(video);
    videoLines->setContentsMargins(0, 15, 0, 15);
    videoLines->setSpacing(9);
    cmbEncode = choice(video, {tr("自适应"), "h264", "h265", "vp9", "hap"});
    QHBoxLayout *encodeRow = line(videoLines, video, tr("编码："));
    encodeRow->addWidget(cmbEncode);
    cmbQuality = choice(video, {tr("低"), tr("中"), tr("高")});
    QHBoxLayout *qualityRow = line(videoLines, video, tr("质量："));
    qualityRow->addWidget(cmbQuality);
    cmbBitrate = choice(video, {tr("自适应"), tr("自定义")});
    editBitrate = numberEdit(video, QStringLiteral("20480000"), 80);
    editBitrate->setValidator(new QIntValidator(256, 2048000, editBitrate));
    labelKbps = new QLabel(QStringLiteral("Kbps"), video);
    labelKbps->setFixedWidth(60);
    QHBoxLayout *bitRow = line(videoLines, video, tr("码率："));
    bitRow->addWidget(cmbBitrate);
    bitRow->addWidget(editBitrate);
    bitRow->addWidget(labelKbps);
    cmbFps = choice(video, {tr("自适应"), "24", "30", "60", tr("自定义")});
    editFps = numberEdit(video, QStringLiteral("30"), 64);
    editFps->setValidator(new QIntValidator(10, 60, editFps));
    QHBoxLayout *fpsRow = line(videoLines, video, tr("帧率："));
    fpsRow->addWidget(cmbFps);
    fpsRow->addWidget(editFps);
    QStringList sizes{tr("不变化")};
    for (const QSize &size : commonSizes())
        sizes << QStringLiteral("%1*%2").arg(size.width()).arg(size.height());
    sizes << tr("自定义");
    cmbSize = choice(video, sizes);
    frameSize = new QWidget(video);
    auto *sizeFields = new QHBoxLayout(frameSize);
    sizeFields->setContentsMargins(0, 0, 0, 0);
    sizeFields->setSpacing(2);
    editWidth = numberEdit(frameSize, QStringLiteral("1920"), 64);
    editHeight = numberEdit(frameSize, QStringLiteral("1080"), 64);
    auto *sides = new QIntValidator(100, 15360, this);
    editWidth->setValidator(sides);
    editHeight->setValidator(sides);
    for (auto pair : {std::pair<QString, QLineEdit *>{tr("宽"), editWidth}, {tr("高"), editHeight}}) {
        auto *label = new QLabel(pair.first, frameSize);
        label->setFixedSize(30, 22);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sizeFields->addWidget(label);
        sizeFields->addWidget(pair.second);
    }
    QHBoxLayout *sizeRow = line(videoLines, video, tr("分辨率："));
    sizeRow->addWidget(cmbSize);
    sizeRow->addWidget(frameSize);
    for (QHBoxLayout *row : {encodeRow, qualityRow, bitRow, fpsRow, sizeRow})
        row->addStretch();
    layout->addWidget(video);

    auto *sound = new QGroupBox(tr("音频"), this);
    auto *soundLines = new QVBoxLayout(sound);
    cmbAudio = choice(sound, {tr("保留音频"), tr("去掉音频")});
    QHBoxLayout *audioRow = line(soundLines, sound, tr("规则："));
    audioRow->addWidget(cmbAudio);
    audioRow->addStretch();
    layout->addWidget(sound);
    editBitrate->hide();
    labelKbps->hide();
    editFps->hide();
    frameSize->hide();
}

void OvVideoSet::connectChoices()
{
    using Index = void (QComboBox::*)(int);
    const Index changed = &QComboBox::currentIndexChanged;
    connect(cmbEncode, changed, this, [this](int index) {
        if (record && index >= 0 && index <= 4)
            record->codecMode = index;
    });
    connect(cmbQuality, changed, this, [this](int index) {
        if (record)
            record->quality = index;
    });
    connect(cmbBitrate, changed, this, [this](int index) {
        editBitrate->setVisible(index == 1);
        labelKbps->setVisible(index == 1);
        if (record)
            record->adaptiveBitRate = index == 0;
    });
    connect(cmbFps, changed, this, [this](int index) {
        editFps->setVisible(index == 4);
        if (!record)
            return;
        record->frameRateMode = index;
        if (index >= 1 && index <= 3)
            record->frameRate = QList<int>{24, 30, 60}.at(index - 1);
    });
    connect(cmbSize, changed, this, [this](int index) {
        frameSize->setVisible(index == 26);
        if (!record)
            return;
        record->sizeMode = index;
        if (index >= 1 && index <= 25)
            record->targetSize = commonSizes().at(index - 1);
    });
    connect(cmbAudio, changed, this, [this](int index) {
        if (record)
            record->keepAudio = index == 0;
    });
}

void OvVideoSet::setFolder(const QString &folder)
{
    editPath->setText(folder);
    editPath->setToolTip(folder);
    editPath->setCursorPosition(0);
}

void OvVideoSet::setTask(const QSharedPointer<TransSingle> &given)
{
    record.reset(new TransSingle);
    record->copyParams(*given);
    setFolder(TransSingle::targetFolder(record->outputPath));
    const TransSingle shown = *record; // the handlers below write the same values back
    cmbEncode->setCurrentIndex(shown.codecMode);
    cmbBitrate->setCurrentIndex(shown.adaptiveBitRate ? 0 : 1);
    editBitrate->setVisible(!shown.adaptiveBitRate);
    labelKbps->setVisible(!shown.adaptiveBitRate);
    editBitrate->setText(QString::number(shown.bitRateKbps));
    editFps->setText(QString::number(shown.frameRate));
    cmbFps->setCurrentIndex(shown.frameRateMode);
    editFps->setVisible(shown.frameRateMode == 4);
    cmbSize->setCurrentIndex(shown.sizeMode);
    frameSize->setVisible(shown.sizeMode == 26);
    editWidth->setText(QString::number(shown.targetSize.width()));
    editHeight->setText(QString::number(shown.targetSize.height()));
    cmbAudio->setCurrentIndex(shown.keepAudio ? 0 : 1);
    cmbQuality->setCurrentIndex(shown.quality);
    *record = shown;
}

QSharedPointer<TransSingle> OvVideoSet::task()
{
    if (!record)
        return record;
    record->bitRateKbps = editBitrate->text().toInt();
    if (record->frameRateMode == 4)
        record->frameRate = editFps->text().toInt();
    auto even = [](int value) { return value % 2 ? value + 1 : value; };
    const int width = even(editWidth->text().toInt());
    const int height = even(editHeight->text().toInt());
    if (record->sizeMode == 26)
        record->targetSize = QSize(width, height);
    record->outputPath = editPath->text();
    return record;
}

bool OvVideoSet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::Leave) {
        const QHash<QObject *, Limit> limits{{editBitrate, {256, 2048000, "2048"}},
                                             {editFps, {10, 60, "30"}},
                                             {editWidth, {100, 3840, "1920"}},
                                             {editHeight, {100, 3840, "1080"}}};
        const auto found = limits.constFind(watched);
        if (found != limits.constEnd()) {
            auto *edit = static_cast<QLineEdit *>(watched);
            const int value = edit->text().toInt();
            if (value < found->low || value > found->high)
                edit->setText(QString::fromLatin1(found->replacement));
        }
    }
    return QWidget::eventFilter(watched, event);
}
