#include "smalldialogs/OvLogMsgDisPlayDlg.h"

#include "dialogs/OvTipDlg.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvLogStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
struct ModuleRow { int bit; const char *shortName; const char *boxText; };
const ModuleRow kModules[] = {
    {1, QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "全局"), QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "全局操作")},
    {2, QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "工程"), QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "工程操作")},
    {4, QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "媒体"), QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "媒体资源操作")},
    {8, QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "预案"), QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "预案操作")},
    {16, QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "节目"), QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "节目操作")},
    {32, QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "节目文件"), QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "节目文件操作")},
    {64, QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "画布"), QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "画布操作")},
    {128, QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "屏幕管理"), QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "屏幕管理操作")},
    {256, QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "主从"), QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "主从操作")},
    {512, QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "主备"), QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "主备操作")},
    {1024, QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "文件传输"), QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "文件传输操作")},
    {2048, QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "内核"), QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "内核操作")},
    {4096, QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "W6协控"), QT_TRANSLATE_NOOP("OvLogMsgDisPlayDlg", "W6协控")},
};

// Spaces that pad a tag to a column: `width` minus the UTF-8 length of the
// text, nothing when the text is longer than `width - 1` bytes.
QString filler(const QString &text, int width)
{
    const int length = text.toUtf8().size();
    return length <= width - 1 ? QString(width - length, QLatin1Char(' ')) : QString();
}
}

OvLogMsgDisPlayDlg::OvLogMsgDisPlayDlg(QWidget *parent, OvLogStore *logStore, OvConfiger *config)
    : OvDialogContentBase(parent), store(logStore ? logStore : OvLogStore::instance()),
      settings(config ? config : OvConfiger::instance())
{
    buildForm();
    developer->setChecked(settings && settings->getConfigBool(QStringLiteral("DebugInfoValid")));
    connect(categories, qOverload<int>(&QComboBox::currentIndexChanged), this, &OvLogMsgDisPlayDlg::onCategoryChanged);
    connect(modules, qOverload<int>(&QComboBox::currentIndexChanged), this, &OvLogMsgDisPlayDlg::onOptComboBoxChanaged);
    connect(levels, qOverload<int>(&QComboBox::currentIndexChanged), this, &OvLogMsgDisPlayDlg::onLevelComboBoxChanaged);
    connect(search, &QLineEdit::returnPressed, this, &OvLogMsgDisPlayDlg::onSearchReturn);
    connect(deleteCurrent, &QPushButton::clicked, this, &OvLogMsgDisPlayDlg::onDeleteClicked);
    connect(developer, &QCheckBox::clicked, this, &OvLogMsgDisPlayDlg::onDeveloperClicked);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->subscribe(this, OvLogMessages::kRecordAdded);
    refresh();
}

OvLogMsgDisPlayDlg::~OvLogMsgDisPlayDlg()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
}

void OvLogMsgDisPlayDlg::buildForm()
{
    setObjectName(QStringLiteral("OvLogMsgDisPlayDlg"));
    setWindowTitle(QStringLiteral("OvLogMsgDisPlayDlg"));
    resize(1100, 524);
    // Small enough for a 1024 x 768 screen with the frame around it; the
    // filter row's own minimum still applies.
    setMinimumSize(720, 400);
    setMaximumSize(1920, 1080);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setStyleSheet(QStringLiteral("QScrollArea#scrollArea\n{\n\tborder: none;\n}"));

    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(6);
    vertical->setContentsMargins(11, 11, 11, 11);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 8, 0);

    auto label = [frame](const char *name, const char *text) {
        auto *l = new QLabel(tr(text), frame);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto combo = [frame](const char *name) {
        auto *c = new QComboBox(frame);
        c->setObjectName(QString::fromLatin1(name));
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return c;
    };
    categories = combo("cmb_type_2");
    categories->addItem(tr("全部"));
    modules = combo("cmb_type");
    modules->addItems(moduleBoxTexts());
    levels = combo("cmb_level");
    levels->addItems({tr("全部"), tr("调试"), tr("信息"), tr("警告"), tr("错误")});
    search = new QLineEdit(frame);
    search->setObjectName(QStringLiteral("lineEdit_search"));
    search->setMaximumWidth(150);
    search->setClearButtonEnabled(true);
    deleteCurrent = new QPushButton(tr("删除当前"), frame);
    deleteCurrent->setObjectName(QStringLiteral("btn_del"));
    developer = new QCheckBox(tr("开发级别日志"), frame);
    developer->setObjectName(QStringLiteral("chkDev"));

    row->addWidget(label("label_4", QT_TR_NOOP("模块1：")));
    row->addWidget(categories);
    row->addStretch();
    row->addWidget(label("label_2", QT_TR_NOOP("模块2：")));
    row->addWidget(modules);
    row->addStretch();
    row->addWidget(label("label", QT_TR_NOOP("等级：")));
    row->addWidget(levels);
    row->addStretch();
    row->addWidget(label("label_3", QT_TR_NOOP("搜索")));
    row->addWidget(search);
    row->addStretch();
    row->addWidget(deleteCurrent);
    row->addStretch();
    row->addWidget(developer);
    row->addStretch();

    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("textBrowser"));
    browser->setLineWrapMode(QTextEdit::NoWrap);
    browser->setAcceptRichText(false);
    browser->setOpenLinks(false);
    vertical->addWidget(frame);
    vertical->addWidget(browser);
}

QString OvLogMsgDisPlayDlg::levelName(int level)
{
    switch (level) {
    case 1: return tr("调试");
    case 2: return tr("信息");
    case 4: return tr("警告");
    case 8: return tr("错误");
    default: return tr("全部");
    }
}

QString OvLogMsgDisPlayDlg::levelColour(int level)
{
    switch (level) {
    case 1: return QStringLiteral("#f3f3ef");
    case 4: return QStringLiteral("#ffd36d");
    case 8: return QStringLiteral("#ff3331");
    default: return QStringLiteral("#f3f3f8");
    }
}

QString OvLogMsgDisPlayDlg::moduleShortName(int module)
{
    for (const ModuleRow &row : kModules)
        if (row.bit == module)
            return tr(row.shortName);
    return tr("全部");
}

QStringList OvLogMsgDisPlayDlg::moduleBoxTexts()
{
    QStringList texts{tr("全部")};
    for (const ModuleRow &row : kModules)
        texts << tr(row.boxText);
    return texts;
}

QString OvLogMsgDisPlayDlg::formatLine(const OvLogRecord &record)
{
    const QString module = moduleShortName(record.module);
    const QString level = levelName(record.level);
    return record.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz "))
           + QStringLiteral("[%1]%2 ").arg(logCategoryTitle(record.category), filler(record.category, 9))
           + QStringLiteral("[%1]%2 ").arg(module, filler(module, 9))
           + QStringLiteral("%1%2 ").arg(level, filler(level, 11))
           + record.text;
}

QString OvLogMsgDisPlayDlg::escapeHtml(const QString &line)
{
    QString text = line;
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    text.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    text.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
    text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    text.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    return text;
}

QString OvLogMsgDisPlayDlg::colourLine(const QString &escapedLine, int level)
{
    const QColor colour(levelColour(level));
    const QString hex = QStringLiteral("%1%2%3")
                            .arg(colour.red(), 2, 16, QLatin1Char('0'))
                            .arg(colour.green(), 2, 16, QLatin1Char('0'))
                            .arg(colour.blue(), 2, 16, QLatin1Char('0'));
    return QStringLiteral("<span style=\" color:#%1;\">%2</span>").arg(hex, escapedLine);
}

bool OvLogMsgDisPlayDlg::passesFilter(const OvLogRecord &record) const
{
    if (!categoryFilter.isEmpty() && categoryFilter != record.category)
        return false;
    if ((moduleMask & record.module) == 0 || (levelMask & record.level) == 0)
        return false;
    return searchText.isEmpty() || record.text.contains(searchText, Qt::CaseInsensitive);
}

void OvLogMsgDisPlayDlg::refresh()
{
    browser->clear();
    if (!store)
        return;
    const QList<OvLogRecordPtr> records = store->messages([this](const OvLogRecord &r) { return passesFilter(r); });
    for (const OvLogRecordPtr &record : records)
        appendRecord(record);
}

void OvLogMsgDisPlayDlg::appendRecord(const OvLogRecordPtr &record)
{
    if (!record)
        return;
    if (!record->category.isEmpty()) {
        const QString title = logCategoryTitle(record->category);
        if (!knownCategories.contains(title)) {
            knownCategories << title;
            categories->addItem(title, record->category);
        }
    }
    if (passesFilter(*record))
        browser->append(colourLine(escapeHtml(formatLine(*record)), record->level));
}

void OvLogMsgDisPlayDlg::customEvent(QEvent *event)
{
    if (event->type() != OvLogMessages::kRecordAdded)
        return;
    if (const auto *record = static_cast<OvAnyDataEvent *>(event)->valueAs<OvLogRecordPtr>())
        appendRecord(*record);
}

void OvLogMsgDisPlayDlg::onCategoryChanged(int index)
{
    categoryFilter = index > 0 ? categories->itemData(index).toString() : QString();
    refresh();
}

void OvLogMsgDisPlayDlg::onOptComboBoxChanaged(int index)
{
    if (index == 0)
        moduleMask = -1;
    else if (index >= 1 && index <= 13)
        moduleMask = 1 << (index - 1);
    refresh();
}

void OvLogMsgDisPlayDlg::onLevelComboBoxChanaged(int index)
{
    static const int masks[] = {-1, 1, 2, 4, 8};
    if (index >= 0 && index < 5)
        levelMask = masks[index];
    refresh();
}

void OvLogMsgDisPlayDlg::onSearchReturn()
{
    searchText = search->text().trimmed();
    refresh();
}

void OvLogMsgDisPlayDlg::onDeleteClicked()
{
    if (store)
        store->removeMessages([this](const OvLogRecord &r) { return passesFilter(r); });
    refresh();
}

void OvLogMsgDisPlayDlg::onDeveloperClicked(bool checked)
{
    if (settings)
        settings->setConfigValue(QStringLiteral("DebugInfoValid"), checked);
    OvTipDlg::information(this, tr("更改开发级别日志"), tr("更改完成，重启程序后生效"));
}
