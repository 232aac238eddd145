#include "effects/panels/OvMaskEffectEditWidget.h"

#include "effects/OvMaskImageFile.h"
#include "effects/panels/OvMaskEffectEditForm.h"
#include "effects/panels/OvMaskEffectRenderArea.h"

#include "dialogs/OvFileChooser.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace MaskEffectEditWidget_ {

namespace {

QFrame *rowFrame(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

QHBoxLayout *rowLayout(QFrame *frame, const char *name)
{
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QLatin1String(name));
    row->setSpacing(6);
    row->setContentsMargins(20, 0, 0, 0);
    return row;
}

QLabel *fixedLabel(QWidget *parent, const char *name, const QString &text, int width)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedWidth(width);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLineEdit *coordinateField(QWidget *parent, const char *name, int largest)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setFixedWidth(50);
    field->setAlignment(Qt::AlignCenter);
    field->setValidator(new QIntValidator(0, largest, field));
    return field;
}

} // namespace

OvMaskEffectEditWidget::OvMaskEffectEditWidget(QWidget *parent)
    : OvDialogContentBase(parent), m_form(std::make_unique<OvMaskEffectEditForm>()),
      m_chooser(std::make_unique<OvFileChooser>(this))
{
    buildForm();
    m_area = new RenderArea(this);
    m_area->setObjectName(QStringLiteral("renderArea"));
    m_area->setFillRule(Qt::OddEvenFill);
    m_area->setFillColor(QColor(0, 0, 0, 255));
    m_area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_form->horizontalLayout_3->addWidget(m_area);
    m_dragFrame = new QTimer(this);
    m_dragFrame->setSingleShot(true);
    m_dragFrame->setInterval(dragAnnounceMs);
    connect(m_dragFrame, &QTimer::timeout, this, &OvMaskEffectEditWidget::announceDragStep);
    connectArea();
}

OvMaskEffectEditWidget::~OvMaskEffectEditWidget() = default;

void OvMaskEffectEditWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvMaskEffectEditWidget"));
    resize(396, 81);
    setWindowTitle(QStringLiteral("OvMaskEffectEditWidget"));
    m_form->verticalLayout = new QVBoxLayout(this);
    m_form->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_form->verticalLayout->setSpacing(1);
    m_form->verticalLayout->setContentsMargins(0, 0, 0, 0);
    buildFileRow();
    buildVertexRow();
    m_form->horizontalLayout_3 = new QHBoxLayout;
    m_form->horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_form->horizontalLayout_3->setSpacing(6);
    const int top = style()->pixelMetric(QStyle::PM_LayoutTopMargin);
    m_form->horizontalLayout_3->setContentsMargins(20, top, 10, 5);
    m_form->verticalLayout->addLayout(m_form->horizontalLayout_3);
}

void OvMaskEffectEditWidget::buildFileRow()
{
    OvMaskEffectEditForm &f = *m_form;
    f.frame_selectMaskFile = rowFrame(this, "frame_selectMaskFile");
    f.horizontalLayout = rowLayout(f.frame_selectMaskFile, "horizontalLayout");
    f.lineEdit_maskFilePath = new QLineEdit(f.frame_selectMaskFile);
    f.lineEdit_maskFilePath->setObjectName(QStringLiteral("lineEdit_maskFilePath"));
    f.lineEdit_maskFilePath->setMinimumWidth(250);
    f.lineEdit_maskFilePath->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The path is chosen with the button, where it is checked; typed, it
    // would reach the cover unchecked.
    f.lineEdit_maskFilePath->setReadOnly(true);
    f.button_selectMaskFile = new OvUILIB::OvToolButton(f.frame_selectMaskFile);
    f.button_selectMaskFile->setObjectName(QStringLiteral("button_selectMaskFile"));
    f.button_selectMaskFile->setText(tr("选择文件"));
    OvUILIB::setImagePainters(
        f.button_selectMaskFile,
        OvUILIB::buttonPicture(QStringLiteral(":/dialog/Resources/dialog/btn_dlianjie_dis_nor_hot_pre.png")), nullptr,
        nullptr);
    f.button_selectMaskFile->setFixedSize(73, 23);
    f.label_maskFileRefused = new QLabel(f.frame_selectMaskFile);
    f.label_maskFileRefused->setObjectName(QStringLiteral("label_maskFileRefused"));
    f.label_maskFileRefused->setStyleSheet(QStringLiteral("color:#ff6b6b;"));
    f.label_maskFileRefused->setWordWrap(true);
    f.label_maskFileRefused->hide();
    f.horizontalLayout->addWidget(f.lineEdit_maskFilePath);
    f.horizontalLayout->addWidget(f.button_selectMaskFile);
    f.horizontalLayout->addWidget(f.label_maskFileRefused, 1);
    f.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    f.verticalLayout->addWidget(f.frame_selectMaskFile);
    f.frame_selectMaskFile->hide();
}

void OvMaskEffectEditWidget::buildVertexRow()
{
    OvMaskEffectEditForm &f = *m_form;
    f.frame_maskVertexInfo = rowFrame(this, "frame_maskVertexInfo");
    QFrame *row = f.frame_maskVertexInfo;
    f.horizontalLayout_2 = rowLayout(row, "horizontalLayout_2");
    f.label = new QLabel(tr("顶点数"), row);
    f.label->setObjectName(QStringLiteral("label"));
    f.spinBox_pointNum = new QSpinBox(row);
    f.spinBox_pointNum->setObjectName(QStringLiteral("spinBox_pointNum"));
    f.spinBox_pointNum->setRange(RenderArea::fewestPoints, RenderArea::mostPoints);
    f.spinBox_pointNum->setValue(RenderArea::defaultPointCount);
    f.spinBox_pointNum->setFocusPolicy(Qt::ClickFocus);
    f.spinBox_pointNum->setInputMethodHints(Qt::ImhDigitsOnly);
    f.label_2 = new QLabel(tr("顶点坐标"), row);
    f.label_2->setObjectName(QStringLiteral("label_2"));
    f.label_2->setMinimumWidth(60);
    f.label_2->setAlignment(Qt::AlignCenter);
    f.label_3 = fixedLabel(row, "label_3", QStringLiteral("X"), 20);
    f.lineEdit_xAxis = coordinateField(row, "lineEdit_xAxis", 1920);
    f.label_4 = fixedLabel(row, "label_4", QStringLiteral("Y"), 20);
    f.lineEdit_yAxis = coordinateField(row, "lineEdit_yAxis", 1080);
    f.horizontalLayout_2->addWidget(f.label);
    f.horizontalLayout_2->addWidget(f.spinBox_pointNum);
    f.horizontalLayout_2->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    for (QWidget *widget : {static_cast<QWidget *>(f.label_2), static_cast<QWidget *>(f.label_3),
                            static_cast<QWidget *>(f.lineEdit_xAxis), static_cast<QWidget *>(f.label_4),
                            static_cast<QWidget *>(f.lineEdit_yAxis)})
        f.horizontalLayout_2->addWidget(widget);
    f.horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    f.verticalLayout->addWidget(row);
}

void OvMaskEffectEditWidget::connectArea()
{
    connect(m_area, &RenderArea::currentPointChanged, this, &OvMaskEffectEditWidget::showCurrentPoint);
    connect(m_area, &RenderArea::currentPointPosChanged, this, &OvMaskEffectEditWidget::onCurrentPointMoved);
    connect(m_area, &RenderArea::pointRemoved, this, &OvMaskEffectEditWidget::onPointRemoved);
    connect(m_area, &RenderArea::dragFinished, this, &OvMaskEffectEditWidget::finishDrag);
    connect(m_form->spinBox_pointNum, qOverload<int>(&QSpinBox::valueChanged), this,
            &OvMaskEffectEditWidget::onPointNumChanged);
    connect(m_form->lineEdit_xAxis, &QLineEdit::editingFinished, this, [this] { applyTypedCoordinate(true); });
    connect(m_form->lineEdit_yAxis, &QLineEdit::editingFinished, this, [this] { applyTypedCoordinate(false); });
    connect(m_form->button_selectMaskFile, &QAbstractButton::clicked, this, &OvMaskEffectEditWidget::chooseMaskFile);
}

void OvMaskEffectEditWidget::setImageMode(bool imageMode)
{
    m_form->frame_selectMaskFile->setVisible(imageMode);
    m_form->frame_maskVertexInfo->setVisible(!imageMode);
    m_area->setMaskFileMode(imageMode);
}

void OvMaskEffectEditWidget::setMaskFilePath(const QString &path)
{
    m_form->lineEdit_maskFilePath->setText(path);
    m_form->label_maskFileRefused->hide();
    if (m_area->isMaskFileMode())
        loadMaskImage(path);
}

QString OvMaskEffectEditWidget::maskFilePath() const
{
    return m_form->lineEdit_maskFilePath->text();
}

void OvMaskEffectEditWidget::setPointCount(int count)
{
    count = qBound(int(RenderArea::fewestPoints), count, int(RenderArea::mostPoints));
    m_form->spinBox_pointNum->setValue(count);
    m_area->setPointNumber(count);
}

void OvMaskEffectEditWidget::onPointNumChanged(int count)
{
    m_area->setPointNumber(count);
    announce();
}

void OvMaskEffectEditWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(32, 38, 52));
}

void OvMaskEffectEditWidget::showCurrentPoint(int index)
{
    if (index < 0 || index >= m_area->vertices().size())
        return;
    // Shown, not typed: a selection must not move the vertex.
    const QPointF logical = m_area->toLogical(m_area->vertices().at(index));
    const QSignalBlocker blockX(m_form->lineEdit_xAxis);
    const QSignalBlocker blockY(m_form->lineEdit_yAxis);
    m_form->lineEdit_xAxis->setText(QString::number(qRound(logical.x())));
    m_form->lineEdit_yAxis->setText(QString::number(qRound(logical.y())));
}

void OvMaskEffectEditWidget::onCurrentPointMoved(const QPointF &widgetPoint)
{
    if (m_area->currentPoint() < 0)
        return;
    const QPointF logical = m_area->toLogical(widgetPoint);
    const QSignalBlocker blockX(m_form->lineEdit_xAxis);
    const QSignalBlocker blockY(m_form->lineEdit_yAxis);
    const QString x = QString::number(qRound(logical.x()));
    const QString y = QString::number(qRound(logical.y()));
    if (m_form->lineEdit_xAxis->text() != x)
        m_form->lineEdit_xAxis->setText(x);
    if (m_form->lineEdit_yAxis->text() != y)
        m_form->lineEdit_yAxis->setText(y);
    announce();
}

void OvMaskEffectEditWidget::onPointRemoved()
{
    {
        const QSignalBlocker blockX(m_form->lineEdit_xAxis);
        const QSignalBlocker blockY(m_form->lineEdit_yAxis);
        const QSignalBlocker blockCount(m_form->spinBox_pointNum);
        m_form->lineEdit_xAxis->clear();
        m_form->lineEdit_yAxis->clear();
        m_form->spinBox_pointNum->setValue(m_area->pointNumber());
    }
    announce();
}

void OvMaskEffectEditWidget::applyTypedCoordinate(bool x)
{
    const int current = m_area->currentPoint();
    if (current < 0 || current >= m_area->vertices().size())
        return;
    QPointF logical = m_area->toLogical(m_area->vertices().at(current));
    const int typed = (x ? m_form->lineEdit_xAxis : m_form->lineEdit_yAxis)->text().toInt();
    // Leaving a field without a change announces nothing.
    if (typed == qRound(x ? logical.x() : logical.y()))
        return;
    (x ? logical.rx() : logical.ry()) = typed;
    m_area->moveCurrentPoint(m_area->toWidget(logical));
}

void OvMaskEffectEditWidget::chooseMaskFile()
{
    const QStringList chosen = m_chooser->openFileNames(tr("选择遮罩文件"), QStringLiteral("."),
                                                        QStringLiteral("PNG(*.png)"));
    if (chosen.isEmpty())
        return;
    const QString path = chosen.first();
    QString refusal;
    const QImage mask = maskFromImageFile(path, &refusal);
    if (mask.isNull()) {
        // The cover of every station reads the file from the same folders,
        // so a file refused here would mask nothing anywhere.
        m_form->label_maskFileRefused->setText(tr("未使用此文件：遮罩须是工程或媒体文件夹中不大于 8192×8192 的图片。"));
        m_form->label_maskFileRefused->setToolTip(refusal);
        m_form->label_maskFileRefused->show();
        return;
    }
    m_form->label_maskFileRefused->hide();
    m_form->lineEdit_maskFilePath->setText(path);
    if (m_area->isMaskFileMode())
        m_area->setMaskImage(mask);
    announce();
}

void OvMaskEffectEditWidget::loadMaskImage(const QString &path)
{
    m_area->setMaskImage(path.isEmpty() ? QImage() : maskFromImageFile(path));
}

void OvMaskEffectEditWidget::announce()
{
    if (!m_area->isDragging()) {
        emit maskDataChangedSignal();
        return;
    }
    // During a drag: the first step at once, then one per frame.
    if (m_dragFrame->isActive()) {
        m_dragChangePending = true;
        return;
    }
    emit maskDataChangedSignal();
    m_dragFrame->start();
}

void OvMaskEffectEditWidget::announceDragStep()
{
    if (!m_dragChangePending)
        return;
    m_dragChangePending = false;
    emit maskDataChangedSignal();
    m_dragFrame->start();
}

void OvMaskEffectEditWidget::finishDrag()
{
    m_dragFrame->stop();
    if (!m_dragChangePending)
        return;
    m_dragChangePending = false;
    emit maskDataChangedSignal();
}

} // namespace MaskEffectEditWidget_
