#include "features/creation/OvPictureOpt.h"

#include <QFormLayout>
#include <QLabel>
#include <QSize>
#include <QSpinBox>

namespace {

QSpinBox *sideBox(QWidget *parent, const char *name, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(OvPictureOpt::minimumSide, OvPictureOpt::maximumSide);
    box->setSuffix(QStringLiteral(" px"));
    box->setValue(value);
    return box;
}

} // namespace

OvPictureOpt::OvPictureOpt(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvPictureOpt"));
    auto *form = new QFormLayout(this);
    form->setContentsMargins(20, 16, 20, 10);
    form->setSpacing(10);
    auto *note = new QLabel(tr("大于此尺寸的图片将缩小到此尺寸以内，原文件不变。"), this);
    note->setWordWrap(true);
    form->addRow(note);
    m_width = sideBox(this, "spinWidth", 1920);
    m_height = sideBox(this, "spinHeight", 1080);
    form->addRow(tr("宽度:"), m_width);
    form->addRow(tr("高度:"), m_height);
}

void OvPictureOpt::getFixedSize(int &width, int &height)
{
    width = qMax(width, 320);
    height = qMax(height, 140);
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
    // The boxes hold at least the minimum; a typed value below it is refused
    // by the box itself.
    *static_cast<QSize *>(result) = QSize(qMax(minimumSide, m_width->value()), qMax(minimumSide, m_height->value()));
}
