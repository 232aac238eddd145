// The panel's form: three bars (what the output shows, the prize, the pick
// row) above the winners table, with the pictures of its buttons.
#include "features/lottery/OvLotteryControlWidget.h"

#include "features/lottery/OvLotteryComboBoxModel.h"
#include "features/lottery/OvLotteryFormParts.h"
#include "features/lottery/OvLotteryTableLook.h"
#include "features/lottery/OvLotteryWinnerModel.h"

#include "media/OvLotteryMediaItem.h"

#include "msgbus/OvMsgEngine.h"
#include "smallwidgets/OvTableWidget.h"
#include "viewers/OvHeaderViewer.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

using OvLotteryForm::named;
using OvUILIB::OvToolButton;

namespace {

QFrame *bar(QVBoxLayout *column, const char *name, QHBoxLayout **row)
{
    auto *frame = named(new QFrame, name);
    frame->setFixedHeight(35);
    column->addWidget(frame);
    *row = new QHBoxLayout(frame);
    (*row)->setSpacing(6);
    (*row)->setContentsMargins(0, 0, 0, 0);
    return frame;
}

QLabel *barLabel(const QString &text, const char *name)
{
    auto *label = named(new QLabel(text), name);
    label->setFixedWidth(70);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QComboBox *barBox(const char *name)
{
    auto *box = named(new QComboBox, name);
    box->setFixedWidth(152);
    box->setStyleSheet(QStringLiteral(".QComboBox{min-width:150px; max-width:150px;}"));
    return box;
}

OvToolButton *stripButton(const QString &text, const char *name, QSize size, const char *picture, int caps)
{
    auto *button = named(new OvToolButton, name);
    button->setText(text);
    button->setFixedSize(size);
    OvUILIB::setImagePainters(button, OvUILIB::buttonPicture(QLatin1String(picture)),
                              caps ? OvUILIB::slicedImageDrawer(caps) : OvUILIB::ImageDrawer(),
                              OvUILIB::TextDrawer());
    return button;
}

} // namespace

OvLotteryControlWidget::OvLotteryControlWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvLotteryControlWidget"));
    buildForm();
    initButton();
    initTable();
    QMetaObject::connectSlotsByName(this);
    setEnabled(false);
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {CurrentFileChanged, StateChanged, PrizesChanged, RecordsChanged, ProjectClosing, DisplayModeChanged})
        bus->subscribe(this, id);
}

OvLotteryControlWidget::~OvLotteryControlWidget()
{
    OvMsgEngine::instance()->removeReceiver(this);
}

void OvLotteryControlWidget::buildForm()
{
    resize(365, 363);
    setStyleSheet(QStringLiteral("#buttonPage, #ccc, #bbb { padding-left: 14px; background-color: #1d1d1d;"
                                 " min-height: 34px; max-height: 34px; border-bottom: 1px solid #000000; }"
                                 "QLabel { color: #eeeeee; }"
                                 // The application's light text would sit on the platform's light boxes.
                                 "#showType, #awards { background-color: #1c1c1f; color: #f0f0f2; border: 1px solid #4a4a4f;"
                                 " border-radius: 2px; padding: 1px 6px; min-height: 22px; }"
                                 "#showType:focus, #awards:focus { border-color: #2687fe; }"
                                 "#showType:disabled, #awards:disabled { color: #77777b; background-color: #2a2a2d; }"
                                 "#showType QAbstractItemView, #awards QAbstractItemView { background-color: #1f1f22;"
                                 " color: #f0f0f2; selection-background-color: #2687fe; selection-color: #ffffff; }"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    QHBoxLayout *row = nullptr;
    bar(column, "buttonPage", &row);
    row->setContentsMargins(14, 0, 0, 0);
    row->addWidget(barLabel(tr("当前显示："), "label_2"));
    m_showType = barBox("showType");
    m_showType->addItems({tr("显示抽奖过程"), tr("显示当前中奖结果"), tr("显示全部中奖结果")});
    row->addWidget(m_showType);
    row->addStretch();

    bar(column, "ccc", &row);
    row->setContentsMargins(14, 0, 0, 0);
    row->addWidget(barLabel(tr("本轮抽取："), "label"));
    m_awards = barBox("awards");
    row->addWidget(m_awards);
    row->addStretch();

    bar(column, "bbb", &row);
    row->setContentsMargins(14, 0, 10, 0);
    m_pick = stripButton(tr("抽奖(F7)"), "pick", QSize(72, 24), OvLotteryForm::pickPicture, 0);
    row->addWidget(m_pick);
    m_info = named(new QLabel(tr("无可参与人员")), "info");
    m_info->setStyleSheet(QStringLiteral("color: #FF4141;"));
    m_info->setAttribute(Qt::WA_TranslucentBackground);
    // The reason takes the bar's free room; in a narrow dock it is cut
    // there instead of running under the buttons.
    m_info->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_info, 1);
    row->addStretch();
    m_addOne = stripButton(tr("名额+1"), "addOne", QSize(50, 20), OvLotteryForm::smallPicture, 2);
    row->addWidget(m_addOne);
    m_reset = stripButton(tr("重置"), "reset", QSize(40, 20), OvLotteryForm::smallPicture, 2);
    row->addWidget(m_reset);

    m_table = named(new OvTableWidget, "tableView");
    column->addWidget(m_table);
}

void OvLotteryControlWidget::initButton()
{
    connect(m_showType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OvLotteryControlWidget::onShowTypeChanged);
    m_info->hide();
    m_prizeModel = new OvLotteryComboBoxModel(m_awards);
    m_awards->setModel(m_prizeModel);
}

void OvLotteryControlWidget::initTable()
{
    m_winnerModel = new OvLotteryWinnerModel(m_table);
    m_table->setModel(m_winnerModel);
    auto *header = new OvHeaderViewer(Qt::Horizontal, m_table);
    OvLotteryTableLook::apply(m_table, header, {QColor(QStringLiteral("#3c3d41")), 16, 16}, 30);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // Narrow enough that the prize keeps its room in a narrow dock, wide
    // enough for a name and the give-up button ("Give up" in English).
    header->resizeSection(1, 90);
    header->resizeSection(2, 72);

    // The export button sits at the header's right end.
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setSpacing(0);
    headerRow->setContentsMargins(0, 0, 10, 0);
    headerRow->addStretch();
    m_export = named(new OvToolButton(header), "exportRecords");
    const QImage strip = OvUILIB::buttonPicture(QLatin1String(OvLotteryForm::exportPicture));
    OvUILIB::setButtonImage(m_export, strip);
    m_export->setFixedSize(qMax(1, strip.width() / 4), qMax(1, strip.height()));
    m_export->setToolTip(tr("导出抽奖纪录"));
    headerRow->addWidget(m_export);
    connect(m_export, &OvToolButton::clicked, this, &OvLotteryControlWidget::exportRecords);
}
