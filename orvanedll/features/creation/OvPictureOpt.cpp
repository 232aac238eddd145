#include "features/creation/OvPictureOpt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSize>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox *sideBox(QWidget *parent, const char *name, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, OvPictureOpt::maximumSide);
    box->setValue(value);
    return box;
}

QLabel *namedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

OvPictureOpt::OvPictureOpt(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvPictureOpt"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_sizeLabel = namedLabel(this, "fenLabel", tr("最大分辨率"));
    row->addWidget(m_sizeLabel);
    m_width = sideBox(this, "spinBoxWidth", 3840);
    row->addWidget(m_width);
    row->addWidget(namedLabel(this, "label_3", QStringLiteral("*")));
    m_height = sideBox(this, "spinBoxHeight", 2160);
    row->addWidget(m_height);
    row->addStretch();
    column->addLayout(row);
    m_info = namedLabel(this, "inforLabel",
                        tr("低于该分辨率不优化，高于该分辨率将保持比例优化，优化完成自动刷新当前输出，可能出现闪烁"));
    m_info->setStyleSheet(QStringLiteral("color: rgb(153, 153, 153);"));
    m_info->setWordWrap(true);
    column->addWidget(m_info);
}

void OvPictureOpt::getFixedSize(int &width, int &height)
{
    width = 286;
    height = 94;
}

void OvPictureOpt::setParam(void *param)
{
    if (!param)
        return;
    const QSize start = *static_cast<const QSize *>(param);
    m_width->setValue(start.width());
    m_height->setValue(start.height());
}

void OvPictureOpt::getParam(void *result)
{
    if (!result)
        return;
    *static_cast<QSize *>(result) = QSize(qMax(minimumSide, m_width->value()), qMax(minimumSide, m_height->value()));
}

void OvPictureOpt::useSingleItemTexts()
{
    m_sizeLabel->setText(tr("目标分辨率"));
    m_info->setText(tr("优化完成自动刷新当前输出,可能出现闪烁"));
}
