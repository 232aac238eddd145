#include "features/sheet/OvExcelClipper.h"

#include "media/OvExcelMediaItem.h"
#include "media/OvOfficeMedia.h"
#include "shell/OvInterfaceLanguage.h"
#include "shell/OvShellExtensions.h"

#include "viewers/OvImageViewer.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

using OvUILIB::OvToolButton;

// The page-size boxes show this value as "not set" until a size is chosen.
constexpr int unsetSide = 63;
constexpr int largestSide = 4096;

template <class Widget>
Widget *clipperNamed(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QSpinBox *clipperSpinBox(const char *name, int minimum, int maximum, int value = 0)
{
    auto *box = clipperNamed(new QSpinBox, name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QWidget *sectionTitle(const QString &title)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(title));
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:rgb(153,153,153);"));
    layout->addWidget(line, 1);
    return holder;
}

QHBoxLayout *rowOf(QVBoxLayout *column, const QList<QWidget *> &widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    column->addLayout(row);
    return row;
}

QLabel *caption(const QString &label)
{
    return new QLabel(label);
}

int sideOf(const QSpinBox *box)
{
    return box->value() == unsetSide ? -1 : box->value();
}

// The body the spreadsheet item's "Excel设置" asks for by name.
const bool clipperRegistered = [] {
    OvShellExtensions::shared().registerContent(QStringLiteral("OvExcelClipper"), [](QWidget *parent) {
        return new OvExcelClipper(ExcelSheetImage(), ExcelClipInfo(), nullptr, parent);
    });
    return true;
}();

} // namespace


OvExcelClipper::OvExcelClipper(const ExcelSheetImage &sheet, const ExcelClipInfo &clip, OvOfficeMedia *item,
                               QWidget *parent)
    : OvDialogContentBase(parent)
    , m_sheet(sheet)
    , m_item(item)
{
    setObjectName(QStringLiteral("OvExcelClipper"));
    resize(1007, 587);
    buildControls();
    m_timer = new QTimer(this);
    m_timer->setInterval(previewPeriodMs);
    connect(m_timer, &QTimer::timeout, this, &OvExcelClipper::previewStep);
    loadClip(clip);
    loadItem(item);
    turnPage->setVisible(turn->isChecked());
    scrollPage->setVisible(!turn->isChecked());
    resplitImage();
    connectControls();
}

OvExcelClipper::~OvExcelClipper() = default;

void OvExcelClipper::buildControls()
{
    auto *layout = new QHBoxLayout(this);
    auto *column = new QWidget;
    column->setFixedWidth(320);
    auto *controls = new QVBoxLayout(column);
    layout->addWidget(column);

    controls->addWidget(sectionTitle(tr("基础设置")));
    width = clipperSpinBox("width", unsetSide, largestSide);
    height = clipperSpinBox("height", unsetSide, largestSide);
    width->setSpecialValueText(tr("未设置"));
    height->setSpecialValueText(tr("未设置"));
    pickWidth = clipperNamed(new OvToolButton, "pickWidth");
    pickWidth->setFixedSize(18, 18);
    pickWidth->setToolTip(tr("获取其画布上的大小"));
    const QString pickPicture = QStringLiteral(":/dialog/Resources/dialog/btn_yijianhuoqu_dis_nor_hot_pre.png");
    if (!OvUILIB::buttonPicture(pickPicture).isNull())
        OvUILIB::setButtonImageFile(pickWidth, pickPicture);
    else
        OvUILIB::setTextButtonStyle(pickWidth);
    pickWidth->setText(OvUILIB::buttonPicture(pickPicture).isNull() ? QStringLiteral("⇱") : QString());
    rowOf(controls, {caption(tr("页面尺寸：")), caption(tr("宽：")), width, caption(tr("高：")), height, pickWidth});
    invert = clipperNamed(new OvToolButton, "invert");
    invert->setText(tr("反色"));
    OvUILIB::setCheckBoxStyle(invert);
    rowOf(controls, {invert});

    controls->addWidget(sectionTitle(tr("播放设置")));
    turn = clipperNamed(new OvToolButton, "turn");
    turn->setText(tr("翻页"));
    scroll = clipperNamed(new OvToolButton, "scroll");
    scroll->setText(tr("滚动"));
    OvUILIB::setRadioStyle(turn);
    OvUILIB::setRadioStyle(scroll);
    modeGroup = new QButtonGroup(this);
    modeGroup->setExclusive(true);
    modeGroup->addButton(turn);
    modeGroup->addButton(scroll);
    turn->setChecked(true);
    rowOf(controls, {turn, scroll});

    turnPage = clipperNamed(new QWidget, "turnPage");
    auto *turnColumn = new QVBoxLayout(turnPage);
    turnColumn->setContentsMargins(0, 0, 0, 0);
    checkPlay = clipperNamed(new OvToolButton, "checkPlay");
    checkPlay->setText(tr("自动翻页,间隔"));
    OvUILIB::setCheckBoxStyle(checkPlay);
    // The English words need more room than the Chinese ones.
    if (!OvInterfaceLanguage::isEnglish())
        checkPlay->setMaximumWidth(105);
    space = clipperSpinBox("space", 1, 10000, 10);
    rowOf(turnColumn, {checkPlay, space, caption(tr("秒"))});
    controls->addWidget(turnPage);

    scrollPage = clipperNamed(new QWidget, "scrollPage");
    scrollPage->setMinimumHeight(56);
    auto *scrollColumn = new QVBoxLayout(scrollPage);
    scrollColumn->setContentsMargins(0, 0, 0, 0);
    speed = clipperSpinBox("speed", 1, 1000, 1);
    speed->setMinimumWidth(64);
    endLength = clipperSpinBox("endLength", 0, 1000, 50);
    endLength->setMinimumWidth(64);
    rowOf(scrollColumn, {caption(tr("速度")), speed, caption(tr("点/帧"))});
    rowOf(scrollColumn, {caption(tr("首尾衔接")), endLength, caption(tr("像素"))});
    controls->addWidget(scrollPage);

    controls->addWidget(sectionTitle(tr("页边距")));
    top = clipperSpinBox("top", 0, 1000);
    bottom = clipperSpinBox("bottom", 0, 1000);
    left = clipperSpinBox("left", 0, 1000);
    right = clipperSpinBox("right", 0, 1000);
    for (QSpinBox *margin : {top, bottom, left, right})
        margin->setFixedWidth(64);
    rowOf(controls, {caption(tr("上：")), top, caption(tr("下：")), bottom});
    rowOf(controls, {caption(tr("左：")), left, caption(tr("右：")), right});

    backColor = clipperNamed(new OvToolButton, "backColor");
    backColor->setMaximumSize(26, 22);
    backColor->setMinimumSize(26, 22);
    OvUILIB::makeColorButton(backColor, Qt::white);
    rowOf(controls, {caption(tr("颜色:")), backColor});

    currPage = clipperSpinBox("currPage", 1, 1);
    totalPage = clipperNamed(new QLabel(tr("/0页")), "totalPage");
    rowOf(controls, {currPage, totalPage});
    notice = clipperNamed(new QLabel, "notice");
    notice->setStyleSheet(QStringLiteral("color: #ff6060;"));
    notice->setWordWrap(true);
    controls->addWidget(notice);
    controls->addStretch();

    widget = clipperNamed(new OvImageViewer, "widget");
    layout->addWidget(widget, 1);
}

void OvExcelClipper::loadClip(const ExcelClipInfo &clip)
{
    left->setValue(clip.left);
    right->setValue(clip.right);
    top->setValue(clip.top);
    bottom->setValue(clip.bottom);
    // An unset size stays visibly unset (the boxes' lowest value).
    width->setValue(clip.pageSize.width() >= 1 ? clip.pageSize.width() : unsetSide);
    height->setValue(clip.pageSize.height() >= 1 ? clip.pageSize.height() : unsetSide);
    (clip.turn ? turn : scroll)->setChecked(true);
    speed->setValue(clip.speed);
    endLength->setValue(clip.endLength);
    OvUILIB::setButtonColor(backColor, clip.backColor);
}

void OvExcelClipper::loadItem(OvOfficeMedia *item)
{
    if (!item)
        return;
    checkPlay->setChecked(item->isAutoPlay());
    space->setValue(item->timeInterval() / 1000);
    invert->setChecked(item->isInverted());
}

void OvExcelClipper::connectControls()
{
    connect(turn, &QAbstractButton::toggled, this, &OvExcelClipper::slot_turn_toggled);
    connect(currPage, qOverload<int>(&QSpinBox::valueChanged), this, &OvExcelClipper::slot_currPage_valueChanged);
    for (QSpinBox *box : {endLength, width, height, top, bottom, left, right})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &OvExcelClipper::resplitImage);
    connect(backColor, &OvToolButton::colorChanged, this, &OvExcelClipper::resplitImage);
    connect(invert, &QAbstractButton::toggled, this, &OvExcelClipper::resplitImage);
    connect(pickWidth, &QAbstractButton::clicked, this, &OvExcelClipper::on_pickWidth_clicked);
}

void OvExcelClipper::setParam(void *param)
{
    auto *item = static_cast<OvExcelMediaItem *>(param);
    if (!item)
        return;
    m_sheet = item->sheetImage();
    m_item = item;
    {
        // One cut after loading, not one per control.
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        for (QObject *control : std::initializer_list<QObject *>{turn, endLength, width, height, top, bottom, left,
                                                                 right, backColor, invert})
            blockers.push_back(std::make_unique<QSignalBlocker>(control));
        loadClip(item->sheetSettings());
        loadItem(item);
    }
    slot_turn_toggled(turn->isChecked());
}

void OvExcelClipper::getParam(void *result)
{
    auto *setting = static_cast<ExcelClipSetting *>(result);
    if (!setting)
        return;
    setting->clip = clipInfo();
    setting->autoPlay = isAutoPlay();
    setting->timeInterval = timeInterval();
    setting->inverted = isInverted();
}

bool OvExcelClipper::onOk()
{
    if (clipInfo().hasPageSize())
        return true;
    notice->setText(tr("请先设置页面尺寸"));
    return false;
}

void OvExcelClipper::getFixedSize(int &w, int &h)
{
    OvDialogContentBase::getFixedSize(w, h);
    fitIntoScreen(w, h);
    // The dialog centres on the main window, which may stand wider than a
    // small screen: the body leaves room for that.
    if (const QScreen *shown = screen())
        w = std::min(w, shown->availableGeometry().width() - 240);
}

ExcelClipInfo OvExcelClipper::clipInfo() const
{
    ExcelClipInfo clip;
    clip.left = left->value();
    clip.top = top->value();
    clip.right = right->value();
    clip.bottom = bottom->value();
    const int w = sideOf(width), h = sideOf(height);
    clip.pageSize = w >= 1 && h >= 1 ? QSize(w, h) : QSize(-1, -1);
    clip.speed = speed->value();
    clip.endLength = endLength->value();
    clip.turn = turn->isChecked();
    clip.backColor = OvUILIB::buttonColor(backColor);
    return clip;
}

bool OvExcelClipper::isAutoPlay() const
{
    return checkPlay->isChecked();
}

bool OvExcelClipper::isInverted() const
{
    return invert->isChecked();
}

int OvExcelClipper::timeInterval() const
{
    return space->value() * 1000;
}

int OvExcelClipper::pageHeight() const
{
    return qMax(1, sideOf(height));
}

bool OvExcelClipper::isPreviewRunning() const
{
    return m_timer->isActive();
}

void OvExcelClipper::showFrame(double at)
{
    m_shown = m_pager.isEmpty() ? QImage() : m_pager.frameAt(at);
    widget->setImage(m_shown);
}

void OvExcelClipper::resplitImage()
{
    m_pager = makeExcelPager(m_sheet, clipInfo(), isInverted());
    if (clipInfo().hasPageSize())
        notice->clear();
    const bool pageMode = turn->isChecked();
    const int pages = pageMode ? (m_pager.isEmpty() ? 0 : m_pager.length)
                               : excelScrollPageCount(m_pager, pageHeight(), m_sheet.image.height());
    {
        // No pages: the counter stands at 0 and no page is asked for.
        const QSignalBlocker block(currPage);
        currPage->setRange(qMin(1, pages), pages);
    }
    totalPage->setText(tr("/%1页").arg(pages));
    if (pages == 0) {
        showFrame(0);
        updatePreviewTimer();
        return;
    }
    if (pageMode) {
        showFrame(currPage->value() - 1);
    } else {
        m_position = pageHeight() * (currPage->value() - 1);
        showFrame(m_position);
    }
    updatePreviewTimer();
}

void OvExcelClipper::slot_turn_toggled(bool pageMode)
{
    turnPage->setVisible(pageMode);
    scrollPage->setVisible(!pageMode);
    resplitImage();
}

void OvExcelClipper::slot_currPage_valueChanged(int page)
{
    if (m_pager.isEmpty() || page < 1)
        return;
    if (turn->isChecked()) {
        showFrame(page - 1);
        return;
    }
    m_position = (page - 1) * pageHeight();
    showFrame(m_position);
}

void OvExcelClipper::previewStep()
{
    const int h = pageHeight();
    if (m_pager.isEmpty() || turn->isChecked() || h >= m_sheet.image.height())
        return;
    m_position = (m_position + speed->value()) % m_pager.length;
    const int page = m_position / h + 1;
    if (page != currPage->value())
        currPage->setValue(page);
    showFrame(m_position);
}

void OvExcelClipper::on_pickWidth_clicked()
{
    auto *sheetItem = qobject_cast<OvExcelMediaItem *>(m_item.data());
    if (!sheetItem)
        return;
    const QSize size = sheetItem->canvasSize();
    if (size.width() < 0 || size.height() < 0)
        return;
    width->setValue(qMax(size.width(), unsetSide + 1));
    height->setValue(qMax(size.height(), unsetSide + 1));
}

// The scroll preview runs only where it shows something: in scroll mode,
// for a sheet taller than the page, while the form is on screen.
void OvExcelClipper::updatePreviewTimer()
{
    const bool wanted = isVisible() && !turn->isChecked() && !m_pager.isEmpty()
        && pageHeight() < m_sheet.image.height();
    if (wanted && !m_timer->isActive())
        m_timer->start();
    else if (!wanted)
        m_timer->stop();
}

void OvExcelClipper::showEvent(QShowEvent *event)
{
    OvDialogContentBase::showEvent(event);
    updatePreviewTimer();
}

void OvExcelClipper::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    OvDialogContentBase::hideEvent(event);
}
