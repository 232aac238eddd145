#include "ui/propertypanels/OvFileSoundChannelSetDlg.h"

#include "features/audio/OvChannelTableWidget.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace FileSoundChannelForm {

constexpr int bodyWidth = 594;
constexpr int bodyHeight = 370;
constexpr int areaWidth = 560;
constexpr int areaHeight = 348;

QFrame *labelledFrame(QWidget *parent, const QString &frameName, const QString &labelName, const QString &text,
                      const QRect &geometry)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(frameName);
    frame->setGeometry(geometry);
    auto *label = new QLabel(text, frame);
    label->setObjectName(labelName);
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 0, Qt::AlignTop | Qt::AlignHCenter);
    return frame;
}

} // namespace FileSoundChannelForm

OvFileSoundChannelSetDlg::OvFileSoundChannelSetDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    using namespace FileSoundChannelForm;
    setObjectName(QStringLiteral("OvFileSoundChannelSetDlg"));
    setWindowTitle(QStringLiteral("OvFileSoundChannelSetDlg"));
    setFixedSize(bodyWidth, bodyHeight);

    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setGeometry(0, 0, areaWidth, areaHeight);
    area->setFixedSize(areaWidth, areaHeight);
    area->setFrameShape(QFrame::NoFrame);
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: rgb(42, 42, 44); "
                                       "border: none; }"));
    m_table = new OvChannelTableWidget();
    m_table->setObjectName(QStringLiteral("soundChannelTable"));
    area->setWidget(m_table);

    labelledFrame(this, QStringLiteral("frame"), QStringLiteral("label"), tr("输入"),
                  QRect(0, areaHeight, areaWidth, bodyHeight - areaHeight));
    labelledFrame(this, QStringLiteral("frame_2"), QStringLiteral("label_2"), tr("输出"),
                  QRect(areaWidth, 0, bodyWidth - areaWidth, 40));
}

void OvFileSoundChannelSetDlg::setProgramFile(OvProgramFileItem *file)
{
    m_table->setItem(file);
}

QBitArray OvFileSoundChannelSetDlg::soundChannels() const
{
    return m_table->channelBits();
}
