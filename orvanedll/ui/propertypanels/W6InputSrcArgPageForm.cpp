// The W6 page's form: a scroll area of dark rows (name and lock, layer
// order, lost signal, position, size, opacity, crop mode and the four crop
// sides), packed at the top.
#include "ui/propertypanels/W6InputSrcArgPage.h"

#include "ui/mainwindow/OvSlider.h"

#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const char pageStyle[] = ".QFrame{background-color:#1D1D1D;min-height:34px;font-size:14px;}"
                         "#scrollArea{border:none;background:transparent;}"
                         "#scrollAreaWidgetContents{background-color:#0B0B0B;}"
                         "QFrame{color:#bbbbbb;}"
                         "QRadioButton{color:#bbbbbb;}"
                         "QLineEdit,QSpinBox,QDoubleSpinBox{background-color:#0B0B0B;color:white;"
                         "border:1px solid #333333;}"
                         // A locked item's rows read as out of use.
                         "QLineEdit:disabled,QSpinBox:disabled,QDoubleSpinBox:disabled,QRadioButton:disabled,"
                         "QLabel:disabled{color:#6b6b70;}";

template <class T>
T *withName(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

QFrame *row(QWidget *parent, const char *name, QHBoxLayout **layout, int spacing)
{
    auto *frame = withName(new QFrame(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    *layout = new QHBoxLayout(frame);
    (*layout)->setContentsMargins(20, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return frame;
}

QLabel *rowLabel(QWidget *parent, const char *name, int width)
{
    auto *label = withName(new QLabel(parent), name);
    label->setFixedWidth(width);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return label;
}

QLabel *axisLabel(QWidget *parent, const char *name, const char *text)
{
    QLabel *label = rowLabel(parent, name, 20);
    label->setFrameShape(QFrame::NoFrame);
    label->setWordWrap(false);
    label->setText(QLatin1String(text));
    return label;
}

QLineEdit *field(QWidget *parent, const char *name)
{
    auto *edit = withName(new QLineEdit(parent), name);
    edit->setFixedWidth(80);
    return edit;
}

struct LabelSlot
{
    QLabel **label;
    const char *name;
    const char *text = nullptr;
};
struct FieldSlot
{
    QLineEdit **edit;
    const char *name;
};

void addGap(QHBoxLayout *layout, int width);
void endRow(QHBoxLayout *layout);

// A row of a caption and two numbers, each after its axis letter (X and Y,
// W and H).
QFrame *pairRow(QWidget *parent, const char *name, LabelSlot caption, LabelSlot firstAxis, FieldSlot first,
                LabelSlot secondAxis, FieldSlot second)
{
    QHBoxLayout *layout = nullptr;
    QFrame *frame = row(parent, name, &layout, 0);
    *caption.label = rowLabel(frame, caption.name, 80);
    layout->addWidget(*caption.label);
    layout->addWidget(*firstAxis.label = axisLabel(frame, firstAxis.name, firstAxis.text));
    layout->addWidget(*first.edit = field(frame, first.name));
    addGap(layout, 40);
    layout->addWidget(*secondAxis.label = axisLabel(frame, secondAxis.name, secondAxis.text));
    layout->addWidget(*second.edit = field(frame, second.name));
    endRow(layout);
    return frame;
}

void addGap(QHBoxLayout *layout, int width)
{
    layout->addItem(new QSpacerItem(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void endRow(QHBoxLayout *layout)
{
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

OvUILIB::OvToolButton *toolButton(QWidget *parent, const char *name, int side)
{
    auto *button = withName(new OvUILIB::OvToolButton(parent), name);
    button->setFixedSize(side, side);
    return button;
}

QRadioButton *radio(QWidget *parent, const char *name)
{
    auto *button = withName(new QRadioButton(parent), name);
    button->setStyleSheet(QStringLiteral("background:transparent;"));
    return button;
}

OvSlider *slider(QWidget *parent, const char *name)
{
    auto *control = withName(new OvSlider(parent), name);
    control->setOrientation(Qt::Horizontal);
    control->setFixedWidth(160);
    control->setMaximum(100);
    return control;
}

// The spin boxes take the keyboard with Tab as well as by click, so that
// every field of the page is reached without the mouse.
QDoubleSpinBox *cropBox(QWidget *parent, const char *name)
{
    auto *box = withName(new QDoubleSpinBox(parent), name);
    box->setFixedSize(65, 22);
    box->setKeyboardTracking(true);
    return box;
}

} // namespace

void W6InputSrcArgPage::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("W6InputSrcArgPage"));
    resize(486, 569);
    setStyleSheet(QLatin1String(pageStyle));
    verticalLayout = withName(new QVBoxLayout(this), "verticalLayout");
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea = withName(new QScrollArea(this), "scrollArea");
    scrollArea->setWidgetResizable(true);
    // The rows are laid out for the panel's width; only the height scrolls.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollAreaWidgetContents = withName(new QWidget(), "scrollAreaWidgetContents");
    scrollAreaWidgetContents->setGeometry(0, 0, 486, 569);
    verticalLayout_2 = withName(new QVBoxLayout(scrollAreaWidgetContents), "verticalLayout_2");
    verticalLayout_2->setSpacing(1);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    QWidget *rows = scrollAreaWidgetContents;
    QHBoxLayout *layout = nullptr;

    frame_name = row(rows, "frame_name", &layout, 0);
    frame_name->setMinimumHeight(36);
    label_name = rowLabel(frame_name, "label_name", 75);
    label_nameText = withName(new QLabel(frame_name), "label_nameText");
    label_nameText->setMinimumWidth(150);
    btn_Lock = withName(new OvUILIB::OvToolButton(frame_name), "btn_Lock");
    btn_Lock->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    btn_Lock->setMaximumSize(16, 16);
    layout->addWidget(label_name);
    layout->addWidget(label_nameText);
    endRow(layout);
    layout->addWidget(btn_Lock);
    verticalLayout_2->addWidget(frame_name);

    frame_layer = row(rows, "frame_layer", &layout, 6);
    frame_layer->setFrameShape(QFrame::NoFrame);
    frame_layer->setFrameShadow(QFrame::Raised);
    frame_layer->setLineWidth(0);
    label_15 = rowLabel(frame_layer, "label_15", 80);
    layout->addWidget(label_15);
    buttonGroup_2 = withName(new QButtonGroup(this), "buttonGroup_2");
    const std::pair<OvUILIB::OvToolButton **, const char *> layerButtons[] = {
        {&btnMoveToTopLayer, "btnMoveToTopLayer"},
        {&btnMoveToButtonLayer, "btnMoveToButtonLayer"},
        {&btnMoveUpLayer, "btnMoveUpLayer"},
        {&btnMoveDownLayer, "btnMoveDownLayer"}};
    for (const auto &[button, name] : layerButtons) {
        if (button != &btnMoveToTopLayer)
            addGap(layout, 20);
        *button = toolButton(frame_layer, name, 18);
        (*button)->setStyleSheet(QStringLiteral("background:transparent;"));
        (*button)->setCheckable(false);
        buttonGroup_2->addButton(*button);
        layout->addWidget(*button);
    }
    endRow(layout);
    verticalLayout_2->addWidget(frame_layer);

    frame_sigLost = row(rows, "frame_sigLost", &layout, 0);
    label_2 = rowLabel(frame_sigLost, "label_2", 80);
    radio_blackScreen = radio(frame_sigLost, "radio_blackScreen");
    radio_blackScreen->setFixedWidth(80);
    radio_blackScreen->setChecked(true);
    radio_stopLastFrame = radio(frame_sigLost, "radio_stopLastFrame");
    layout->addWidget(label_2);
    layout->addWidget(radio_blackScreen);
    layout->addWidget(radio_stopLastFrame);
    endRow(layout);
    verticalLayout_2->addWidget(frame_sigLost);

    frame_pos = pairRow(rows, "frame_pos", {&label_pos, "label_pos"}, {&label_xPos, "label_xPos", "X"},
                        {&lineEdit_X, "lineEdit_X"}, {&label_yPos, "label_yPos", "Y"}, {&lineEdit_Y, "lineEdit_Y"});
    verticalLayout_2->addWidget(frame_pos);
    frame_size = pairRow(rows, "frame_size", {&label_size, "label_size"}, {&label_width, "label_width", "W"},
                         {&lineEdit_W, "lineEdit_W"}, {&label_hight, "label_hight", "H"}, {&lineEdit_H, "lineEdit_H"});
    verticalLayout_2->addWidget(frame_size);

    frame_alpha = row(rows, "frame_alpha", &layout, 6);
    label = rowLabel(frame_alpha, "label", 75);
    slider_alpha = slider(frame_alpha, "slider_alpha");
    spinBox_alpha = withName(new QSpinBox(frame_alpha), "spinBox_alpha");
    spinBox_alpha->setFixedSize(65, 22);
    spinBox_alpha->setMaximum(100);
    layout->addWidget(label);
    layout->addWidget(slider_alpha);
    layout->addWidget(spinBox_alpha);
    endRow(layout);
    verticalLayout_2->addWidget(frame_alpha);

    frame_cut = row(rows, "frame_cut", &layout, 6);
    label_7 = rowLabel(frame_cut, "label_7", 75);
    label_7->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    buttonGroup = withName(new QButtonGroup(this), "buttonGroup");
    radio_Rate = radio(frame_cut, "radio_Rate");
    radio_Pixel = radio(frame_cut, "radio_Pixel");
    for (QRadioButton *button : {radio_Rate, radio_Pixel}) {
        button->setFixedSize(80, 22);
        button->setIconSize(QSize(16, 16));
        buttonGroup->addButton(button);
    }
    radio_Rate->setChecked(true);
    btn_rstCut = toolButton(frame_cut, "btn_rstCut", 14);
    layout->addWidget(label_7);
    layout->addWidget(radio_Rate);
    layout->addWidget(radio_Pixel);
    layout->addWidget(btn_rstCut);
    endRow(layout);
    verticalLayout_2->addWidget(frame_cut);

    struct Side
    {
        QFrame **frame;
        const char *frameName;
        QLabel **label;
        const char *labelName;
        OvSlider **slider;
        const char *sliderName;
        QDoubleSpinBox **box;
        const char *boxName;
    };
    const Side sides[] = {
        {&frame_cutUp, "frame_cutUp", &label_3, "label_3", &slider_Top, "slider_Top", &spin_Top, "spin_Top"},
        {&frame_cutDown, "frame_cutDown", &label_4, "label_4", &slider_Bottom, "slider_Bottom", &spin_Bottom,
         "spin_Bottom"},
        {&frame_cutLeft, "frame_cutLeft", &label_5, "label_5", &slider_Left, "slider_Left", &spin_Left, "spin_Left"},
        {&frame_cutRight, "frame_cutRight", &label_6, "label_6", &slider_Right, "slider_Right", &spin_Right,
         "spin_Right"}};
    for (const Side &side : sides) {
        *side.frame = row(rows, side.frameName, &layout, 6);
        *side.label = rowLabel(*side.frame, side.labelName, 75);
        (*side.label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *side.slider = slider(*side.frame, side.sliderName);
        *side.box = cropBox(*side.frame, side.boxName);
        layout->addWidget(*side.label);
        layout->addWidget(*side.slider);
        layout->addWidget(*side.box);
        endRow(layout);
        verticalLayout_2->addWidget(*side.frame);
    }
    slider_Left->setFocusPolicy(Qt::WheelFocus);

    verticalLayout_2->addItem(new QSpacerItem(20, 346, QSizePolicy::Minimum, QSizePolicy::Expanding));
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);
    retranslateUi();
}

void W6InputSrcArgPage::retranslateUi()
{
    setWindowTitle(QStringLiteral("W6InputSrcArgPage"));
    label_name->setText(tr("名称："));
    label_15->setText(tr("层级调整："));
    label_2->setText(tr("信号丢失："));
    radio_blackScreen->setText(tr("黑屏"));
    radio_stopLastFrame->setText(tr("定格最后一帧"));
    label_pos->setText(tr("位置："));
    label_size->setText(tr("显示尺寸："));
    label->setText(tr("透明度："));
    label_7->setText(tr("裁剪："));
    radio_Rate->setText(tr("按比例"));
    radio_Pixel->setText(tr("按像素"));
    label_3->setText(tr("上："));
    label_4->setText(tr("下："));
    label_5->setText(tr("左："));
    label_6->setText(tr("右："));
    for (OvUILIB::OvToolButton *button :
         {btn_Lock, btnMoveToTopLayer, btnMoveToButtonLayer, btnMoveUpLayer, btnMoveDownLayer, btn_rstCut})
        button->setText(QString());
    btnMoveToTopLayer->setToolTip(tr("置顶"));
    btnMoveToButtonLayer->setToolTip(tr("置底"));
    btnMoveUpLayer->setToolTip(tr("上移一层"));
    btnMoveDownLayer->setToolTip(tr("下移一层"));
    btn_rstCut->setToolTip(tr("裁剪复位"));
}
