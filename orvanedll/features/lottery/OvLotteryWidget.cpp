// The editor's form, its participants tab and its dialog side; the prizes
// tab is in OvLotteryWidgetPrizes.cpp.
#include "features/lottery/OvLotteryWidget.h"

#include "features/lottery/OvLotteryFormParts.h"
#include "features/lottery/OvLotteryPersonModel.h"
#include "features/lottery/OvLotteryTableLook.h"

#include "commands/MediaLotteryReset.h"
#include "media/OvLotteryMediaItem.h"
#include "shell/OvShellExtensions.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "smallwidgets/OvTableWidget.h"
#include "viewers/OvHeaderViewer.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QDataStream>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

using OvLotteryForm::named;
using OvUILIB::OvToolButton;

namespace {

// The body the media display widget asks for by name; the draw's idle
// picture no longer needs to say the editor is missing.
const bool lotteryEditorRegistered = [] {
    OvShellExtensions::shared().registerContent(QStringLiteral("OvLotteryWidget"),
                                                [](QWidget *parent) { return new OvLotteryWidget(parent); });
    return true;
}();

OvToolButton *pictureButton(const char *name, const QString &tip, const char *picture)
{
    auto *button = named(new OvToolButton, name);
    button->setToolTip(tip);
    const QImage strip = OvUILIB::buttonPicture(QLatin1String(picture));
    OvUILIB::setButtonImage(button, strip);
    button->setFixedSize(qMax(1, strip.width() / 4), qMax(1, strip.height()));
    return button;
}

// The tab look: a dark button, the checked one underlined and lit blue.
OvToolButton *tabButton(const QString &text, const char *name)
{
    auto *button = named(new OvToolButton, name);
    button->setText(text);
    button->setCheckable(true);
    button->setFixedHeight(32);
    button->setMinimumWidth(96);
    OvUILIB::setPaintFunction(button, [](QPainter &painter, const OvToolButton::ToolOption &option) {
        const QRect area = painter.viewport();
        painter.fillRect(area, QColor(QStringLiteral("#2a2a2b")));
        const bool checked = option.state & OvUILIB::StateChecked;
        const QColor blue(QStringLiteral("#2680ed"));
        if (checked)
            painter.fillRect(QRect(area.left(), area.bottom() - 2, area.width(), 3), blue);
        painter.setPen(checked ? blue : QColor(QStringLiteral("#eeeeee")));
        painter.drawText(area, Qt::AlignCenter, option.text);
    });
    return button;
}

// A title between two white one-pixel lines.
QWidget *sectionTitle(const QString &text, const char *name)
{
    auto *row = new QWidget;
    row->setFixedHeight(28);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto line = [] {
        auto *frame = new QFrame;
        frame->setFixedHeight(1);
        frame->setStyleSheet(QStringLiteral("background-color: #ffffff;"));
        return frame;
    };
    layout->addWidget(line(), 1);
    auto *label = named(new QLabel(text), name);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    layout->addWidget(line(), 1);
    return row;
}

QLabel *tipLabel(const QString &text, const char *name)
{
    auto *label = named(new QLabel(text), name);
    label->setWordWrap(true);
    label->setFixedWidth(244);
    return label;
}

} // namespace

const QRegularExpression &OvLotteryWidget::nameRule()
{
    static const QRegularExpression rule(QString::fromUtf8(
        "^[^\\-+/%`~\\\\\"!@#$^&*()=|{}':;,\\[\\].<>?\u3010\u3011\u201C\u201D\uFF1F\uFF1A\uFF1B\u3001\u300A\u300B"
        "\uFF08\uFF09\u2014]*$"));
    return rule;
}

OvLotteryWidget::OvLotteryWidget(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvLotteryWidget"));
    buildForm();
    QMetaObject::connectSlotsByName(this);
}

OvLotteryWidget::OvLotteryWidget(OvLotteryMediaItem *item, const st_LotterySetting &setting, QWidget *parent)
    : OvLotteryWidget(parent)
{
    load(item, setting);
}

void OvLotteryWidget::buildForm()
{
    resize(926, 570);
    setStyleSheet(QStringLiteral("QLabel { color: #eeeeee; }"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(22);
    column->setContentsMargins(0, 0, 0, 0);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(named(new QLabel(tr("名称：")), "label"));
    m_name = named(new QLineEdit(tr("年会抽奖")), "lineEdit");
    m_name->setFixedWidth(240);
    m_name->setPlaceholderText(tr("名称不能为空"));
    m_name->setValidator(new QRegularExpressionValidator(nameRule(), m_name));
    nameRow->addWidget(m_name);
    nameRow->addStretch();
    column->addLayout(nameRow);

    auto *body = new QHBoxLayout;
    body->setSpacing(16);
    auto *left = new QVBoxLayout;
    left->setSpacing(1);
    left->addWidget(buildTabBar());
    left->addWidget(buildTables(), 1);
    body->addLayout(left, 1);
    body->addWidget(buildSideColumn());
    column->addLayout(body, 1);

    auto *tabs = new QButtonGroup(this);
    tabs->setExclusive(true);
    tabs->addButton(m_personTab);
    tabs->addButton(m_awardTab);
    connect(m_personTab, &OvToolButton::toggled, this, [this](bool on) { showTab(on); });
    m_personTab->setChecked(true);
    showTab(true);

    m_picture->installEventFilter(this);
    setupPersonTable();
    setupPrizeTable();
}

QWidget *OvLotteryWidget::buildTabBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("tabBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#tabBar { background-color: #1d1d1d; }"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_personTab = tabButton(tr("参与人员"), "person");
    m_awardTab = tabButton(tr("奖项设置"), "award");
    row->addWidget(m_personTab);
    row->addWidget(m_awardTab);
    row->addStretch();
    auto *tools = new QHBoxLayout;
    tools->setSpacing(16);
    tools->setContentsMargins(0, 0, 16, 0);
    m_loadPerson = pictureButton("loadPerson", tr("设置参与人员目录"), OvLotteryForm::importPicture);
    m_refreshPerson =
        pictureButton("refreshPerson", tr("刷新参与人员"), OvLotteryForm::refreshPicture);
    m_addAward = pictureButton("addAward", tr("添加奖项"), OvLotteryForm::addPicture);
    tools->addWidget(m_loadPerson);
    tools->addWidget(m_refreshPerson);
    tools->addWidget(m_addAward);
    row->addLayout(tools);
    return bar;
}

QWidget *OvLotteryWidget::buildTables()
{
    auto *area = new QWidget;
    area->setStyleSheet(QStringLiteral(".QTableView{border:1px solid #48494c;}\n.OvTableWidget{border:1px solid #48494c;}"));
    auto *stack = new QVBoxLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    m_personPage = new QWidget;
    auto *personColumn = new QVBoxLayout(m_personPage);
    personColumn->setContentsMargins(0, 0, 0, 0);
    m_personTable = named(new OvTableWidget, "personTable");
    personColumn->addWidget(m_personTable, 1);
    m_total = named(new QLabel(tr("总人数:")), "tatalLabel");
    personColumn->addWidget(m_total);
    m_prizePage = new QWidget;
    auto *prizeColumn = new QVBoxLayout(m_prizePage);
    prizeColumn->setContentsMargins(0, 0, 0, 0);
    m_awardTable = named(new QTableView, "awardTable");
    prizeColumn->addWidget(m_awardTable);
    stack->addWidget(m_personPage);
    stack->addWidget(m_prizePage);
    return area;
}

QWidget *OvLotteryWidget::buildSideColumn()
{
    auto *side = new QWidget;
    auto *column = new QVBoxLayout(side);
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 0, 0);
    m_previewTitle = sectionTitle(tr("照片预览"), "label_2");
    column->addWidget(m_previewTitle);
    m_picture = named(new QWidget, "picture");
    m_picture->setFixedSize(244, 138);
    column->addWidget(m_picture);
    column->addWidget(sectionTitle(tr("提示"), "label_6"));
    m_participantsTip = tipLabel(tr("a)照片仅支持jpg、png，建议照片大小<1M。"), "label_4");
    m_updateTip = tipLabel(tr("b)若已开始抽奖，不建议更新参与人员。若需要更新，请重置抽奖。"), "label_5");
    m_prizesTip = tipLabel(
        tr("可点击奖项名称和名额修改。已抽取的奖项不支持修改和删除，若需修改和删除，请通过抽奖窗口重置抽奖。"), "label_3");
    column->addWidget(m_participantsTip);
    column->addWidget(m_updateTip);
    column->addWidget(m_prizesTip);
    column->addStretch();
    return side;
}

void OvLotteryWidget::showTab(bool participants)
{
    const QList<QWidget *> participantsOnly{m_personPage, m_loadPerson, m_refreshPerson, m_previewTitle,
                                            m_picture, m_participantsTip, m_updateTip};
    for (QWidget *widget : participantsOnly)
        widget->setVisible(participants);
    const QList<QWidget *> prizesOnly{m_prizePage, m_addAward, m_prizesTip};
    for (QWidget *widget : prizesOnly)
        widget->setVisible(!participants);
}

void OvLotteryWidget::setupPersonTable()
{
    m_personModel = new OvLotteryPersonModel(m_personTable);
    m_personTable->setModel(m_personModel);
    auto *header = new OvHeaderViewer(Qt::Horizontal, m_personTable);
    OvLotteryTableLook::apply(m_personTable, header, {QColor(QStringLiteral("#48494c")), 10, 8},
                              m_personTable->rowHeight(0));
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
}

void OvLotteryWidget::load(OvLotteryMediaItem *item, const st_LotterySetting &setting)
{
    m_item = item;
    m_setting = setting;
    m_resetAgreed = false;
    m_name->setText(setting.name);
    fillPersons();
    setupPrizeTable();
}

void OvLotteryWidget::fillPersons()
{
    m_personModel->setPersons(m_setting.folder, m_setting.fileNames());
    m_total->setText(tr("总人数：%1").arg(m_setting.persons.size()));
    m_personTable->setCurrentIndex(QModelIndex());
    if (m_personModel->rowCount() > 0)
        m_personTable->setCurrentIndex(m_personModel->index(0, 0));
    else
        on_personTable_currentRowChanged(-1, -1);
}

bool OvLotteryWidget::askReset(const QString &text)
{
    return OvTipDlg::question(this, tr("提示"), text,
                              OvFrameDialog::StandardButtons(OvFrameDialog::Yes | OvFrameDialog::No),
                              OvFrameDialog::Yes) == OvFrameDialog::Yes;
}

void OvLotteryWidget::importParticipants(const QString &folder)
{
    if (!m_resetAgreed && m_item && m_item->isStarted()) {
        const QString verb = folder == m_setting.folder ? tr("刷新") : tr("重新导入");
        if (!askReset(tr("抽奖已开始，不建议%1名单，\n继续操作将重置抽奖，是否继续？").arg(verb)))
            return;
        resetDraw();
    }
    m_setting.folder = folder;
    m_personTable->setCurrentIndex(QModelIndex());
    QStringList files = st_LotterySetting::pictureFiles(folder);
    std::stable_sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return st_LotterySetting::personName(a) < st_LotterySetting::personName(b);
    });
    // One picture a participant: the first of each base name stays.
    QStringList kept;
    for (const QString &file : files)
        if (kept.isEmpty() || st_LotterySetting::personName(kept.last()) != st_LotterySetting::personName(file))
            kept.append(file);
    m_setting.loadPersons(kept);
    fillPersons();
}

void OvLotteryWidget::resetDraw()
{
    m_resetAgreed = true;
    for (st_LotterySetting::Prize &prize : m_setting.prizes)
        prize.drawn = 0;
    m_awardTable->viewport()->update();
}

bool OvLotteryWidget::checkName()
{
    if (!m_name->text().isEmpty())
        return false;
    OvTipDlg::information(this, tr("提示"), tr("名称不能为空!"), OvFrameDialog::Ok);
    m_name->setFocus();
    return true;
}

st_LotterySetting OvLotteryWidget::lotterySetting()
{
    m_setting.name = m_name->text();
    return m_setting;
}

void OvLotteryWidget::setParam(void *param)
{
    auto *item = dynamic_cast<OvLotteryMediaItem *>(static_cast<OvMediaItemBase *>(param));
    if (item)
        load(item, item->setting(true));
}

bool OvLotteryWidget::onOk()
{
    return !checkName();
}

void OvLotteryWidget::getParam(void *result)
{
    // The reset the operator agreed to reaches the draw now, just before
    // the setting that was made for it.
    if (m_resetAgreed && m_item)
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::LotteryReset>(m_item.data()));
    m_resetAgreed = false;
    auto *bytes = static_cast<QByteArray *>(result);
    if (!bytes)
        return;
    bytes->clear();
    QDataStream stream(bytes, QIODevice::WriteOnly);
    stream.setVersion(st_LotterySetting::streamVersion);
    stream << lotterySetting();
}

// ---- the participants and the preview

void OvLotteryWidget::on_loadPerson_clicked()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("打开目录"), m_setting.folder,
                                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty())
        importParticipants(folder);
}

void OvLotteryWidget::on_refreshPerson_clicked()
{
    importParticipants(m_setting.folder);
}

void OvLotteryWidget::on_personTable_currentRowChanged(int current, int)
{
    if (current < 0 || current >= m_setting.persons.size()) {
        m_preview = QImage(QLatin1String(OvLotteryForm::personPicture));
    } else {
        // The copy's photo, read bounded when the participants were
        // listed; kept at the preview's size.
        const QImage photo = std::next(m_setting.persons.begin(), current)->value.photo;
        m_preview = photo.isNull() ? photo : photo.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    m_picture->update();
}

bool OvLotteryWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::Paint)
        paintPreview();
    return OvDialogContentBase::eventFilter(watched, event);
}

void OvLotteryWidget::paintPreview()
{
    if (m_preview.isNull())
        m_preview = QImage(QLatin1String(OvLotteryForm::personPicture));
    if (m_preview.isNull())
        m_preview = st_LotterySetting::placeholderPhoto();
    if (m_preview.isNull() || m_preview.width() <= 0 || m_preview.height() <= 0)
        return;
    const int W = m_picture->width();
    const int H = m_picture->height();
    const qint64 iw = m_preview.width();
    const qint64 ih = m_preview.height();
    QRect target;
    if (ih * W < iw * H) {
        const int h = int(ih * W / iw);
        target = QRect(0, (H - h) / 2, W, h);
    } else {
        const int w = int(iw * H / ih);
        target = QRect((W - w) / 2, 0, w, H);
    }
    QPainter painter(m_picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_preview);
}
