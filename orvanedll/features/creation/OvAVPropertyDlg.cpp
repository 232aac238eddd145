#include "features/creation/OvAVPropertyDlg.h"

#include "features/creation/OvCreationLog.h"

#include "media/OvMediaItemBase.h"
#include "shell/OvShellHelpers.h"

#include "smalldialogs/OvAVPropertyMoreDlg.h"
#include "smalldialogs/OvMediaItemInfo.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace AVPropertyHelpers {

const QString unknownCoding = QStringLiteral("Unknown");

// What the detailed report reads of the item: its file.
class ItemFile : public OvMediaItemInfo
{
public:
    explicit ItemFile(const OvMediaItemBase *item) : m_item(item) {}
    QString mediaTypeName() const override { return QString(); }
    QString errorText() const override { return QString(); }
    QString path() const override { return m_item ? m_item->path() : QString(); }

private:
    const OvMediaItemBase *m_item;
};

// A row shows or hides with its caption, the label whose buddy it is.
void showRow(QWidget *form, QLabel *value, bool shown)
{
    value->setVisible(shown);
    for (QLabel *caption : form->findChildren<QLabel *>())
        if (caption->buddy() == value)
            caption->setVisible(shown);
}

void setValue(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setToolTip(text);
}

} // namespace AVPropertyHelpers

using namespace AVPropertyHelpers;

OvAVPropertyDlg::OvAVPropertyDlg(QWidget *parent)
    : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("uiAVPropertyWidget"));
    resize(675, 340);
    buildForm();
    label_more->installEventFilter(this);
}

OvAVPropertyDlg::~OvAVPropertyDlg() = default;

QLabel *OvAVPropertyDlg::addRow(const char *captionName, const QString &caption, const char *valueName, bool wrap)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    const int row = grid->rowCount();
    auto *captionLabel = new QLabel(caption);
    captionLabel->setObjectName(QLatin1String(captionName));
    captionLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto *value = new QLabel;
    value->setObjectName(QLatin1String(valueName));
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    value->setWordWrap(wrap);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    captionLabel->setBuddy(value);
    grid->addWidget(captionLabel, row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

void OvAVPropertyDlg::buildForm()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(35, 20, 35, 20);
    grid->setColumnStretch(1, 1);
    label_name = addRow("label", tr("媒体名称 :  "), "label_name", true);
    label_filepath = addRow("label_15", tr("文件位置 :  "), "label_filepath", true);
    label_length = addRow("label_14", tr("时长 :  "), "label_length", false);
    label_filesize = addRow("label_11", tr("大小 :  "), "label_filesize", false);
    label_codecfmt = addRow("label_9", tr("视频编码 :  "), "label_codecfmt", false);
    label_resolution = addRow("label_7", tr("分辨率 :  "), "label_resolution", false);
    label_codecfmtAudio = addRow("label_10", tr("音频编码 :  "), "label_codecfmtAudio", false);
    label_more = new QLabel(tr("点击查看更多参数"));
    label_more->setObjectName(QStringLiteral("label_more"));
    label_more->setStyleSheet(QStringLiteral("color: #2687fe;"));
    label_more->setCursor(Qt::PointingHandCursor);
    grid->addWidget(label_more, grid->rowCount(), 1, Qt::AlignLeft | Qt::AlignTop);
    grid->setRowStretch(grid->rowCount(), 1);
}

void OvAVPropertyDlg::setParam(void *param)
{
    m_item = static_cast<OvMediaItemBase *>(param);
    if (!m_item)
        return;
    const st_MediaInfoStru facts = *m_item->record();
    setValue(label_name, m_item->name());
    setValue(label_length, formatDuration(facts.duration));
    setValue(label_codecfmt, facts.videoCodec == unknownCoding ? tr("无视频") : facts.videoCodec);
    setValue(label_codecfmtAudio, facts.audioCodec == unknownCoding ? tr("无音频") : facts.audioCodec);
    const int kind = m_item->mediaType();
    showRow(this, label_codecfmt, kind & videoCodingKinds);
    showRow(this, label_codecfmtAudio, kind & audioCodingKinds);
    showRow(this, label_resolution, kind & resolutionKinds);
    setValue(label_filepath, m_item->path());
    setValue(label_resolution, QStringLiteral("%1*%2").arg(facts.width).arg(facts.height));
    setValue(label_filesize, formatFileSize(facts.size));
}

bool OvAVPropertyDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == label_more && event->type() == QEvent::MouseButtonPress)
        showMore();
    return OvDialogContentBase::eventFilter(watched, event);
}

void OvAVPropertyDlg::showMore()
{
    qCDebug(lcCreation) << "more";
    ItemFile file(m_item);
    auto *report = new OvAVPropertyMoreDlg;
    report->setParam(&file);
    OvFrameDialog frame(tr("详细属性"), report, OvFrameDialog::NoButton, this);
    frame.exec();
}
