#include "effects/panels/OvCoverEffectPanelBody.h"

#include "effects/OvCoverShape.h"
#include "effects/OvEffectParamList.h"
#include "effects/panels/OvMaskEffectEditWidget.h"
#include "effects/panels/OvMaskEffectRenderArea.h"

#include "programs/OvProgramFileItem.h"
#include "programs/st_ProgramFileInfoStru.h"
#include "ui/OvComboBox.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const QSize polygonSpace(1920, 1080);

bool firstBool(const QList<RenderEffectParam> &params, const QString &key)
{
    for (const RenderEffectParam &param : params)
        if (param.name == key)
            return param.value.canConvert<bool>() && param.value.toBool();
    return false;
}

} // namespace

OvCoverEffectPanelBody::OvCoverEffectPanelBody(QWidget *parent) : OvEffectPanelBody(parent)
{
    buildForm();
    static const QImage unchecked = OvUILIB::buttonPicture(
        QStringLiteral(":/settingPanel/Resources/settingPanel/btn_notcheck_dis_nor_hot_pre.png"));
    static const QImage checked = OvUILIB::buttonPicture(
        QStringLiteral(":/settingPanel/Resources/settingPanel/btn_check_dis_nor_hot_pre.png"));
    m_reverse->setCheckable(true);
    OvUILIB::setCheckImagesWithText(m_reverse, unchecked, checked);
    connect(m_mode, SIGNAL(currentIndexChanged(int)), this, SLOT(onCoverModeChanged()));
    connect(m_reverse, &QAbstractButton::clicked, m_reverse, [this] { onReverseClicked(); });
    connect(m_editor, &MaskEffectEditWidget_::OvMaskEffectEditWidget::maskDataChangedSignal, m_editor,
            [this] { onMaskChanged(); });
    m_editor->hide();
}

OvCoverEffectPanelBody::~OvCoverEffectPanelBody() = default;

void OvCoverEffectPanelBody::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvCoverEffectPanelBody"));
    resize(679, 249);
    setWindowTitle(tr("OvCoverEffectPanelBody"));
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(1);
    column->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setMinimumHeight(24);
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(20, 0, 0, 0);
    m_label = new QLabel(tr("选择："), frame);
    m_label->setObjectName(QStringLiteral("label_2"));
    m_label->setMinimumWidth(75);
    m_label->setMaximumWidth(75);
    m_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_mode = new OvComboBox(frame);
    m_mode->setObjectName(QStringLiteral("cmbCoverMode"));
    m_mode->setMinimumHeight(22);
    m_mode->setMaximumWidth(120);
    m_mode->setFocusPolicy(Qt::ClickFocus);
    m_mode->setStyleSheet(QStringLiteral(".OvComboBox{min-width:120px; max-width:120px;}"));
    m_mode->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLength);
    m_mode->setMinimumContentsLength(180);
    fillModes();
    m_reverse = new OvUILIB::OvToolButton(frame);
    m_reverse->setObjectName(QStringLiteral("checkBox_coverReverse"));
    m_reverse->setText(tr("反向"));
    m_reverse->setFixedSize(80, 22);
    row->addWidget(m_label);
    row->addWidget(m_mode);
    row->addWidget(m_reverse);
    row->addItem(new QSpacerItem(364, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addWidget(frame);
    m_editor = new MaskEffectEditWidget_::OvMaskEffectEditWidget(this);
    m_editor->setObjectName(QStringLiteral("maskCustomWidget"));
    m_editor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_editor->setMinimumHeight(220);
    m_editor->setMaximumHeight(220);
    column->addWidget(m_editor);
}

void OvCoverEffectPanelBody::fillModes()
{
    const struct { const char *icon; const char *text; } modes[] = {
        {"icon_hua.png", QT_TR_NOOP("花")},          {"icon_lengxin.png", QT_TR_NOOP("菱形")},
        {"icon_sanxiaoxin.png", QT_TR_NOOP("三角形")}, {"icon_liubianxin.png", QT_TR_NOOP("六边形")},
        {"icon_tuoyuan.png", QT_TR_NOOP("椭圆形")},    {"icon_wujiaoxin.png", QT_TR_NOOP("五角星")},
        {"icon_xinxing.png", QT_TR_NOOP("心形")},      {"icon_yuanjiao.png", QT_TR_NOOP("圆角矩形")},
        {"icon_yuan.png", QT_TR_NOOP("圆形")},         {nullptr, QT_TR_NOOP("自定义形状")},
        {nullptr, QT_TR_NOOP("自定义图层")}};
    const QSignalBlocker blocker(m_mode);
    for (const auto &mode : modes) {
        const QString text = tr(mode.text);
        if (mode.icon)
            m_mode->addItem(QIcon(QStringLiteral(":/settingPanel/Resources/settingPanel/") + QLatin1String(mode.icon)),
                            text);
        else
            m_mode->addItem(text);
    }
}

void OvCoverEffectPanelBody::setParams(const QList<RenderEffectParam> &params)
{
    {
        const QSignalBlocker blocker(m_reverse);
        m_reverse->setChecked(firstBool(params, QStringLiteral("reverse")));
    }
    OvEffectPanelBody::setParams(params);
    if (OvProgramFileItem *file = programFileItem())
        showShape(file->record().coverShape);
}

void OvCoverEffectPanelBody::showShape(const CoverShape &shape)
{
    const QSignalBlocker blockMode(m_mode);
    const QSignalBlocker blockEditor(m_editor);
    const bool custom = shape.kind == CoverShape::Polygon || shape.kind == CoverShape::PictureFile;
    m_editor->setVisible(custom);
    // A kind without an item (none, transparent, logo) leaves no item chosen.
    m_mode->setCurrentIndex(shape.kind >= 1 && shape.kind <= ItemCount ? shape.kind - 1 : -1);
    m_editor->renderArea()->setReversed(shape.reverse);
    m_editor->setImageMode(shape.kind == CoverShape::PictureFile);
    if (shape.kind == CoverShape::Polygon) {
        m_editor->setPointCount(shape.points.size());
        m_editor->renderArea()->setPoints(shape.size, shape.points);
    } else if (shape.kind == CoverShape::PictureFile) {
        m_editor->setMaskFilePath(shape.picturePath);
    }
}

void OvCoverEffectPanelBody::onCoverModeChanged()
{
    const int index = m_mode->currentIndex();
    const bool custom = index == CustomShapeIndex || index == CustomLayerIndex;
    m_editor->setVisible(custom);
    if (custom)
        m_editor->setImageMode(index == CustomLayerIndex);
    applyShape();
}

void OvCoverEffectPanelBody::applyShape()
{
    CoverShape shape;
    shape.kind = m_mode->currentIndex() + 1;
    shape.size = QSize();
    shape.reverse = m_reverse->isChecked();
    if (shape.kind == CoverShape::Polygon) {
        shape.points = m_editor->renderArea()->points();
        shape.size = polygonSpace;
    } else if (shape.kind == CoverShape::PictureFile) {
        shape.picturePath = m_editor->maskFilePath();
    }
    OvProgramFileItem *file = programFileItem();
    if (!file)
        return;
    file->record().coverShape = shape;
    emit paramChanged();
}

void OvCoverEffectPanelBody::onReverseClicked()
{
    const bool on = m_reverse->isChecked();
    setEffectParamValue(m_params, QStringLiteral("reverse"), on);
    OvProgramFileItem *file = programFileItem();
    if (!file)
        return;
    file->record().coverShape.reverse = on;
    m_editor->renderArea()->setReversed(on);
    emit paramChanged();
}

void OvCoverEffectPanelBody::onMaskChanged()
{
    OvProgramFileItem *file = programFileItem();
    if (!file)
        return;
    const int kind = file->record().coverShape.kind;
    if (kind == CoverShape::Polygon || kind == CoverShape::PictureFile)
        applyShape();
}
