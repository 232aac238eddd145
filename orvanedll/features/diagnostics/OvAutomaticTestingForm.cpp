#include "features/diagnostics/OvAutomaticTestingForm.h"

#include "widgets/OvToolButton.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

struct CheckText
{
    const char *name;
    const char *text;
};

struct GroupForm
{
    const char *header;
    const char *button;
    const char *all;
    const char *label;
    const char *title;
    const char *box;
    QVector<CheckText> checks;   // in form order
};

const QVector<GroupForm> &groupForms()
{
    static const QVector<GroupForm> forms = {
        {"frame_meidas", "btn_medias", "btn_mediasAll", "label_7", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "媒体库"),
         "frame_box_medias",
         {{"checkBoxMediasAdd", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "随机添加素材")},
          {"checkBoxMediasDelete", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "随机删除素材")},
          {"checkBoxMediaRename", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "素材重命名")},
          {"checkBoxFolderAdd", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "新建文件夹")},
          {"checkBoxFolderImport", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "导入文件夹")},
          {"checkBoxFolderRename", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "文件夹重命名")},
          {"checkBoxFolderDelete", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "删除文件夹")},
          {"checkBoxMediaMove", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "素材到文件夹内")},
          {"checkBoxMediaPlaylistAdd", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "添加播放列表")},
          {"checkBoxMediaPlaylistDelete", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "删除播放列表")},
          {"checkBoxMediaReplace", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "素材替换")},
          {"checkBoxMediaExeclReload", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "失败ppt重新加载")},
          {"checkBoxMediaHttpAdd", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "添加网站")},
          {"checkBoxMediaHttpDelete", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "删除网站")}}},
        {"frame_files", "btnfiles", "btnfilesAll", "label_8", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "节目文件"),
         "frame_box_files",
         {{"checkBoxReplace", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "节目文件替换")},
          {"checkBoxDelAdd", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "节目文件增删")},
          {"checkBoxSavePreplan", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "预案增删")},
          {"checkBoxTools", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "小工具")},
          {"checkBoxPrePlan", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "预案切换")},
          {"checkBoxSeek", nullptr},
          {"checkBoxPPTStartPage", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "Ppt随机指定页码")}}},
        {"frame_edit", "btnedit", "btneditAll", "label_9", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "画布"),
         "frame_box_edit",
         {{"checkBoxUpdate", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "主备更新")},
          {"checkBoxEff", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "特效增删")},
          {"checkBoxWokMode", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "模式切换")},
          {"checkBoxPushOut", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "预编到实时")},
          {"checkBoxBlack", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "黑屏取消黑屏")},
          {"checkBoxFileEndMode", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "节目文件结束模式")},
          {"checkBoxFilePlayMode", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "节目文件播放模式")},
          {"checkBoxTimeCut", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "时间裁剪")},
          {"checkBoxRenderRect", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "文件位置、大小和角度")},
          {"checkBoxFileOpacity", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "文件透明度")},
          {"checkBoxVolumeAdjust", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "文件音量")},
          {"checkBoxFileClip", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "文件裁剪")}}},
        {"frame_preplan", "btnpreplans", "btnpreplansAll", "label_10", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "预案"),
         "frame_box_preplans",
         {{"checkBoxMediaPreplansAdd", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "批量生成预案")},
          {"checkBoxDeltePreplans", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "批量删除预案")},
          {"checkBoxPreplanUpdate", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "更新预案")},
          {"checkBoxPreplanSort", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "预案随机排序")},
          {"checkBoxPreplanGroupAdd", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "添加预案组")},
          {"checkBoxPreplanGroupDel", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "删除预案组")},
          {"checkBoxPreplanGroupSort", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "预案组移动")},
          {"checkBoxPreplanEndmode", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "预案结束模式")}}},
        {"frame_screens", "btnscreens", "btnscreensAll", "label_11",
         QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "屏幕管理"), "frame_box_screens",
         {{"checkBoxAddMonitor", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "添加显示口")},
          {"checkBoxDelMonitor", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "删除显示口")},
          {"checkBoxAddScreen", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "添加屏幕")},
          {"checkBoxDelScreen", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "删除屏幕")},
          {"checkBoxUpdateScreenLayout", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "调节屏幕层级")},
          {"checkBoxMonitorModify", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "修改屏幕显示口属性")}}},
        {"frame_projects", "btn_projects", "btn_projectsAll", "label_12", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "工程"),
         "frame_box_projects",
         {{"checkBoxCreateProject", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "新建工程")},
          {"checkBoxSaveProject", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "保存工程")},
          {"checkBoxCloseProject", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "关闭工程")},
          {"checkBoxOpenProject", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "打开工程")},
          {"checkBoxDelProject", QT_TRANSLATE_NOOP("OvAutomaticTestingDlg", "删除工程")}}},
    };
    return forms;
}

QFrame *styledPanel(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QPushButton *barButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

namespace Ui {

void OvAutomaticTestingDlg::setupUi(QWidget *dialog)
{
    dialog->setObjectName(QStringLiteral("OvAutomaticTestingDlg"));
    dialog->setWindowTitle(QStringLiteral("OvAutomaticTestingDlg"));
    dialog->resize(1317, 822);
    auto *row = new QHBoxLayout(dialog);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(6);

    scrollArea = new QScrollArea(dialog);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFixedWidth(205);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *column = new QVBoxLayout(scrollAreaWidgetContents);
    column->setSpacing(0);
    for (const GroupForm &form : groupForms()) {
        Group group;
        group.header = styledPanel(form.header, scrollAreaWidgetContents);
        group.header->setFixedHeight(32);
        auto *headerRow = new QHBoxLayout(group.header);
        headerRow->setContentsMargins(0, 0, 15, 0);
        headerRow->setSpacing(10);
        group.button = new OvUILIB::OvToolButton(group.header);
        group.button->setObjectName(QLatin1String(form.button));
        group.button->setFixedSize(20, 20);
        group.button->setCheckable(true);
        group.all = new QCheckBox(group.header);
        group.all->setObjectName(QLatin1String(form.all));
        group.title = new QLabel(tr(form.title), group.header);
        group.title->setObjectName(QLatin1String(form.label));
        group.title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        headerRow->addWidget(group.button);
        headerRow->addWidget(group.all);
        headerRow->addWidget(group.title);
        headerRow->addStretch();
        group.box = styledPanel(form.box, scrollAreaWidgetContents);
        auto *boxColumn = new QVBoxLayout(group.box);
        boxColumn->setContentsMargins(29, 0, 0, 0);
        for (const CheckText &check : form.checks) {
            auto *box = new QCheckBox(check.text ? tr(check.text) : QStringLiteral("seek"), group.box);
            box->setObjectName(QLatin1String(check.name));
            // The groups' column is narrow: a long name is cut there, and
            // shown whole as the box's tip.
            box->setToolTip(box->text());
            boxColumn->addWidget(box);
            group.checks << box;
        }
        column->addWidget(group.header);
        column->addWidget(group.box);
        groups << group;
    }
    column->addStretch();
    scrollArea->setWidget(scrollAreaWidgetContents);
    row->addWidget(scrollArea);

    auto *right = new QVBoxLayout;
    frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedHeight(30);
    auto *bar = new QHBoxLayout(frame);
    bar->setContentsMargins(0, 0, 0, 0);
    btnSelectAlll = barButton("btnSelectAlll", tr("全选"), frame);
    btnAddPath = barButton("btnAddPath", tr("添加路径"), frame);
    lineMediaPath = new QLineEdit(tr("请添加路径"), frame);
    lineMediaPath->setObjectName(QStringLiteral("lineMediaPath"));
    lineMediaPath->setFixedWidth(500);
    // The form's text gives way to the saved folder; the hint stays while
    // the field is empty, where a screen reader reads it too.
    lineMediaPath->setPlaceholderText(tr("请添加路径"));
    timeSet_2 = new QLabel(tr("时间(ms)"), frame);
    timeSet_2->setObjectName(QStringLiteral("timeSet_2"));
    timeSet = new QSpinBox(frame);
    timeSet->setObjectName(QStringLiteral("timeSet"));
    timeSet->setMinimumWidth(100);
    timeSet->setRange(1, 999999999);
    // The interval is taken once the typing ends (Return, leaving the field,
    // an arrow step): typed digit by digit, "300" would set 3 ms and 30 ms
    // first, and a running test would tick every operation at that pace.
    timeSet->setKeyboardTracking(false);
    // A screen reader names the spin box by its label.
    timeSet_2->setBuddy(timeSet);
    btnStart = barButton("btnStart", tr("开始"), frame);
    btnStart->setFixedWidth(75);
    btnStop = barButton("btnStop", tr("停止"), frame);
    btnStop->setMaximumWidth(75);
    pushButtonClearLog = barButton("pushButtonClearLog", tr("清除日志"), frame);
    pushButtonClearLog->setFixedWidth(75);
    for (QWidget *widget : {static_cast<QWidget *>(btnSelectAlll), static_cast<QWidget *>(btnAddPath),
                            static_cast<QWidget *>(lineMediaPath), static_cast<QWidget *>(timeSet_2),
                            static_cast<QWidget *>(timeSet)})
        bar->addWidget(widget);
    bar->addStretch();
    bar->addWidget(btnStart);
    bar->addWidget(btnStop);
    bar->addWidget(pushButtonClearLog);
    outText = new QTextBrowser(dialog);
    outText->setObjectName(QStringLiteral("outText"));
    outText->setMinimumHeight(600);
    right->addWidget(frame);
    right->addWidget(outText);
    row->addLayout(right);
}

} // namespace Ui
