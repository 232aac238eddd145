#include "ui/medialibrary/OvMediaPlayerWidgetUi.h"

#include "ui/mainwindow/OvLineEdit.h"
#include "ui/mainwindow/OvPlayProgressBar.h"
#include "ui/mainwindow/OvTextTicker.h"

#include "widgets/OvToolButton.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

OvUILIB::OvToolButton *fixedButton(QWidget *parent, const char *name, int w, int h)
{
    auto *button = named(new OvUILIB::OvToolButton(parent), name);
    button->setFixedSize(w, h);
    return button;
}

QFrame *styledPanel(QWidget *parent, const char *name)
{
    auto *frame = named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

} // namespace

const QString &OvMediaPlayerWidgetUi::sharedStyleSheet()
{
    static const QString sheet = QStringLiteral(
        "OvMediaPlayerWidget QFrame#frame_2{background:#1d1d1d;}"
        "OvMediaPlayerWidget QFrame#frame_playctrl{background:transparent;}"
        "OvMediaPlayerWidget QFrame#frame_info{background:transparent;}"
        "OvMediaPlayerWidget #progressbar, OvMediaPlayerWidget #progressbar *{background:rgba(0, 0, 0, 0);}"
        "OvMediaPlayerWidget #label_type, OvMediaPlayerWidget #label_filename_2, OvMediaPlayerWidget #label_duration,"
        " OvMediaPlayerWidget #label_loadingState, OvMediaPlayerWidget #label_KV{background:transparent;}"
        "OvMediaPlayerWidget QLabel#label{color:#969AA6;background:transparent;}");
    return sheet;
}

void OvMediaPlayerWidgetUi::setupTile(QWidget *tile)
{
    if (tile->objectName().isEmpty())
        tile->setObjectName(QStringLiteral("OvMediaPlayerWidget"));
    tile->resize(493, 245);
    tile->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    tile->setMinimumSize(0, 0);
    tile->setWindowTitle(QCoreApplication::translate("OvMediaPlayerWidget", "Form"));
}

void OvMediaPlayerWidgetUi::setupUi(QWidget *tile)
{
    horizontalLayout_3 = named(new QHBoxLayout(tile), "horizontalLayout_3");
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(2, 2, 2, 2);
    verticalLayout_2 = named(new QVBoxLayout, "verticalLayout_2");
    verticalLayout_2->setSpacing(0);
    horizontalLayout_3->addLayout(verticalLayout_2);

    frame_2 = styledPanel(tile, "frame_2");
    frame_2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    frame_2->setFixedHeight(41);
    horizontalLayout_2 = named(new QHBoxLayout(frame_2), "horizontalLayout_2");
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout = named(new QVBoxLayout, "verticalLayout");
    verticalLayout->setSpacing(0);
    // The style's own side margins, none at the top and the bottom.
    const int side = frame_2->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    verticalLayout->setContentsMargins(side, 0, side, 0);
    horizontalLayout_2->addLayout(verticalLayout);
    setupPlayControls();
    setupInfoRow();
    verticalLayout_2->addWidget(frame_2);
    retranslateUi(tile);
}

void OvMediaPlayerWidgetUi::setupPlayControls()
{
    frame_playctrl = styledPanel(frame_2, "frame_playctrl");
    horizontalLayout = named(new QHBoxLayout(frame_playctrl), "horizontalLayout");
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(9, 1, 9, 0);
    btnPlay = fixedButton(frame_playctrl, "btnPlay", 12, 14);
    btnStop = fixedButton(frame_playctrl, "btnStop", 14, 14);
    progressbar = named(new OvPlayProgressBar(frame_playctrl), "progressbar");
    progressbar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    progressbar->setFixedHeight(15);
    // The bar is 15 pixels high: its slider takes all of them.
    progressbar->layout()->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : {static_cast<QWidget *>(btnPlay), static_cast<QWidget *>(btnStop),
                            static_cast<QWidget *>(progressbar)})
        horizontalLayout->addWidget(widget);
    verticalLayout->addWidget(frame_playctrl);
}

void OvMediaPlayerWidgetUi::setupInfoRow()
{
    frame_info = styledPanel(frame_2, "frame_info");
    frame_info->setMinimumHeight(20);
    horizontalLayout_4 = named(new QHBoxLayout(frame_info), "horizontalLayout_4");
    horizontalLayout_4->setSpacing(6);
    horizontalLayout_4->setContentsMargins(8, 0, 9, 0);

    label_type = named(new QLabel(frame_info), "label_type");
    label_type->setFixedSize(20, 20);
    label_filename_2 = named(new OvTextTicker(frame_info), "label_filename_2");
    label_filename_2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label_duration = named(new QLabel(frame_info), "label_duration");
    label_duration->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    label_duration->setFixedWidth(60);
    label_duration->setAlignment(Qt::AlignCenter);
    label_duration->setText(QStringLiteral("00:00:00"));
    btnDelete = fixedButton(frame_info, "btnDelete", 18, 18);
    for (QWidget *widget : std::initializer_list<QWidget *>{label_type, label_filename_2, label_duration, btnDelete})
        horizontalLayout_4->addWidget(widget);
    verticalLayout->addWidget(frame_info);
}

QWidget *OvMediaPlayerWidgetUi::makePart(Part part)
{
    switch (part) {
    case NameEditor:
        lineEditName = named(new OvLineEdit(frame_info), "lineEditName");
        lineEditName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        return lineEditName;
    case Favourite:
        return btnFavourite = fixedButton(frame_info, "btnFavourite", 13, 12);
    case Volume:
        return btnVolume = fixedButton(frame_playctrl, "btnVolume", 14, 13);
    case Insert:
        return btnInsert = fixedButton(frame_info, "btnInsert", 16, 16);
    case LoadingState:
        label_loadingState = named(new QLabel(frame_info), "label_loadingState");
        label_loadingState->setFixedSize(18, 18);
        return label_loadingState;
    case Edit:
        return btnEdit = fixedButton(frame_info, "btnEdit", 12, 12);
    case Kv:
        label_KV = named(new QLabel(frame_info), "label_KV");
        label_KV->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        label_KV->setMinimumSize(22, 16);
        label_KV->setMaximumSize(22, 18);
        return label_KV;
    case ProgPush:
        label = named(new QLabel(frame_info), "label");
        label->setFixedSize(13, 12);
        label->setAutoFillBackground(false);
        return btnProgPush = fixedButton(frame_info, "btnProgPush", 12, 12);
    }
    return nullptr;
}

bool OvMediaPlayerWidgetUi::hasPart(Part part) const
{
    const QWidget *const made[] = {lineEditName, btnFavourite, btnVolume, btnInsert, label_loadingState, btnProgPush,
                                   btnEdit, label_KV};
    return made[part] != nullptr;
}

bool OvMediaPlayerWidgetUi::addPart(Part part)
{
    if (hasPart(part))
        return false;
    QWidget *widget = makePart(part);
    widget->hide();
    if (part == Volume) {
        horizontalLayout->addWidget(widget);
        return true;
    }
    // Each goes to its place in the row among the parts made so far.
    const QWidget *const order[] = {label_type, label_filename_2, lineEditName, label_duration, btnFavourite, btnEdit,
                                    btnProgPush, label_loadingState, label, btnInsert, btnDelete, label_KV};
    const auto placeOf = [&](QWidget *placed) {
        int index = 0;
        for (const QWidget *before : order) {
            if (before == placed)
                return index;
            index += before != nullptr;
        }
        return index;
    };
    if (part == ProgPush) {
        label->hide();
        horizontalLayout_4->insertWidget(placeOf(btnProgPush), btnProgPush);
        horizontalLayout_4->insertWidget(placeOf(label), label);
        return true;
    }
    horizontalLayout_4->insertWidget(placeOf(widget), widget);
    return true;
}

void OvMediaPlayerWidgetUi::retranslateUi(QWidget *tile)
{
    tile->setWindowTitle(QCoreApplication::translate("OvMediaPlayerWidget", "Form"));
    label_filename_2->setText(QCoreApplication::translate("OvMediaPlayerWidget", "正在加载..."));
}
