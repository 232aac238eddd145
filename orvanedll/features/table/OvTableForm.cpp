#include "features/table/OvTableForm.h"

#include "features/clock/OvCheckButton.h"
#include "features/clock/OvColorButton.h"
#include "features/table/OvTableFormPictures.h"
#include "features/table/OvTableView.h"

#include "smallwidgets/OvMenu.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace OvTableFormLook {

// A two-paragraph rich tool tip: the heading in bold with its colon, then
// the text.
QString toolTip(const QString &heading, const QString &text, bool colonInBold)
{
    const QString colon = QStringLiteral(":");
    return QStringLiteral("<html><head/><body><p><span style=\" font-weight:600;\">%1</span>%2</p><p>%3</p></body></html>")
        .arg(heading.toHtmlEscaped() + (colonInBold ? colon : QString()), colonInBold ? QString() : colon,
             text.toHtmlEscaped());
}

} // namespace OvTableFormLook

OvTableForm::OvTableForm(const QByteArray &tableBytes, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvTableForm"));
    resize(800, 664);
    m_view = new OvTableView(this);
    m_view->setObjectName(QStringLiteral("tableView"));
    m_view->setMinimumWidth(60);

    auto *controls = new QHBoxLayout;
    const QList<QGroupBox *> groups{buildFontGroup(), buildColourGroup(), buildAlignGroup(), buildCountGroup(),
                                    buildOtherGroup()};
    for (QGroupBox *group : groups) {
        if (group != groups.first())
            controls->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        controls->addWidget(group);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_view, 1);

    for (int size : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 48, 72})
        m_fontSize->addItem(QString::number(size));
    defaultFont = QFont(tr("宋体"), 12);
    m_view->setFont(defaultFont);
    m_font->setCurrentFont(defaultFont);
    m_fontSize->setCurrentText(QStringLiteral("12"));
    m_validator = new QIntValidator(1, std::numeric_limits<int>::max(), this);
    m_fontSize->setValidator(m_validator);
    for (QLineEdit *field : {m_rowCount, m_columnCount, m_rowHeight, m_columnWidth})
        field->setValidator(m_validator);
    horizontalAlignGroup = new QButtonGroup(this);
    verticalAlignGroup = new QButtonGroup(this);
    for (OvUILIB::OvToolButton *button : {m_alignLeft, m_alignHCenter, m_alignRight})
        horizontalAlignGroup->addButton(button);
    for (OvUILIB::OvToolButton *button : {m_alignTop, m_alignVCenter, m_alignBottom})
        verticalAlignGroup->addButton(button);

    if (!m_view->readTableBytes(tableBytes, &m_loadError) && m_loadError.isEmpty())
        m_loadError = QStringLiteral("unreadable table");
    showColours();
    showCounts();
    connectControls();
    // Loading the item's table is not a step to undo.
    m_view->startUndoRecording();
}

QGroupBox *OvTableForm::buildFontGroup()
{
    auto *group = new QGroupBox(tr("字体设置"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    group->setMaximumWidth(200);
    m_font = new QFontComboBox(group);
    m_font->setObjectName(QStringLiteral("font"));
    // The group is at most 200 wide: long family names are cut, not the group widened.
    m_font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_font->setMinimumContentsLength(8);
    m_font->setMaximumWidth(180);
    m_fontSize = new QComboBox(group);
    m_fontSize->setObjectName(QStringLiteral("fontSize"));
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    m_fontSize->setMinimumWidth(60);
    m_bold = formatButton(QStringLiteral("bold"), QStringLiteral("wenzijiacu"), tr("加粗"), tr("将文本加粗"), true);
    m_italic = formatButton(QStringLiteral("italic"), QStringLiteral("wenzixieti"), tr("斜体"), tr("将文本变为斜体"));
    m_underline = formatButton(QStringLiteral("underline"), QStringLiteral("wenzixiahuaxian"), tr("下划线"),
                               tr("为文本添加下划线"));
    m_autoLine = new OvCheckButton(group);
    m_autoLine->setObjectName(QStringLiteral("autoLine"));
    m_autoLine->setText(tr("自动换行"));
    m_autoLine->setCheckable(true);
    m_autoLine->setMinimumWidth(85);
    m_autoLine->setToolTip(OvTableFormLook::toolTip(tr("自动换行"), tr("垂直拉伸单元格,是否启用自动换行"), false));
    auto *grid = new QGridLayout(group);
    grid->addWidget(m_font, 0, 0, 1, 4);
    auto *styles = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_fontSize, m_bold, m_italic, m_underline})
        styles->addWidget(widget);
    grid->addLayout(styles, 1, 0, 1, 3);
    grid->addWidget(m_autoLine, 2, 0, 1, 3);
    return group;
}

QGroupBox *OvTableForm::buildColourGroup()
{
    auto *group = new QGroupBox(tr("颜色设置"), this);
    group->setObjectName(QStringLiteral("groupBox_2"));
    auto *grid = new QGridLayout(group);
    const struct
    {
        OvColorButton **button;
        const char *name;
        QString label;
        QString heading;
        QString text;
    } rows[] = {
        {&m_backColor, "backColor", tr("背景"), tr("背景颜色"), tr("点击设置背景颜色")},
        {&m_fontColor, "fontColor", tr("字体"), tr("字体颜色"), tr("点击设置字体颜色")},
        {&m_bordColor, "bordColor", tr("边框"), tr("边框颜色"), tr("设置边框颜色")},
    };
    int row = 0;
    for (const auto &entry : rows) {
        auto *label = new QLabel(entry.label, group);
        label->setFixedWidth(30);
        auto *button = new OvColorButton(group);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setMinimumSize(40, 20);
        button->setToolTip(OvTableFormLook::toolTip(entry.heading, entry.text, false));
        *entry.button = button;
        grid->addWidget(label, row, 0);
        grid->addWidget(button, row, 1);
        ++row;
    }
    m_backColor->setColor(Qt::white);
    m_fontColor->setColor(Qt::black);
    return group;
}

QGroupBox *OvTableForm::buildAlignGroup()
{
    auto *group = new QGroupBox(tr("对齐设置"), this);
    group->setObjectName(QStringLiteral("groupBox_3"));
    m_alignTop = formatButton(QStringLiteral("alignTop"), QStringLiteral("wenzishang"), tr("顶端对齐"), tr("沿顶端对齐文字"));
    m_alignVCenter = formatButton(QStringLiteral("alignVCenter"), QStringLiteral("wenzizhong"), tr("居中对齐"),
                                  tr("对齐文本,使其在单元格中上下居中"));
    m_alignBottom = formatButton(QStringLiteral("alignBottom"), QStringLiteral("wenzixia"), tr("底端对齐"),
                                 tr("沿着底端对齐文字"));
    m_alignLeft = formatButton(QStringLiteral("alignLeft"), QStringLiteral("wenzizuoduiqi"), tr("左对齐"),
                               tr("将文本靠左对齐"));
    m_alignHCenter = formatButton(QStringLiteral("alignHCenter"), QStringLiteral("wenzijuzhong"), tr("居中"),
                                  tr("将文本居中"));
    m_alignRight = formatButton(QStringLiteral("alignRight"), QStringLiteral("wenziyouduiqi"), tr("右对齐"),
                                tr("将文本靠右对齐"));
    auto *grid = new QGridLayout(group);
    int column = 0;
    for (OvUILIB::OvToolButton *button : {m_alignTop, m_alignVCenter, m_alignBottom})
        grid->addWidget(button, 0, column++);
    column = 0;
    for (OvUILIB::OvToolButton *button : {m_alignLeft, m_alignHCenter, m_alignRight})
        grid->addWidget(button, 1, column++);
    return group;
}

QGroupBox *OvTableForm::buildCountGroup()
{
    auto *group = new QGroupBox(tr("行列设置"), this);
    group->setObjectName(QStringLiteral("groupBox_4"));
    auto *grid = new QGridLayout(group);
    m_rowCount = numberField(QStringLiteral("rowCount"));
    m_rowHeight = numberField(QStringLiteral("rowHeight"));
    m_columnCount = numberField(QStringLiteral("columnCount"));
    m_columnWidth = numberField(QStringLiteral("columnWidth"));
    grid->addWidget(new QLabel(tr("行数"), group), 0, 0);
    grid->addWidget(m_rowCount, 0, 1);
    grid->addWidget(new QLabel(tr("行高"), group), 0, 2);
    grid->addWidget(m_rowHeight, 0, 3);
    grid->addWidget(new QLabel(tr("列数"), group), 1, 0);
    grid->addWidget(m_columnCount, 1, 1);
    grid->addWidget(new QLabel(tr("列宽"), group), 1, 2);
    grid->addWidget(m_columnWidth, 1, 3);
    return group;
}

QGroupBox *OvTableForm::buildOtherGroup()
{
    auto *group = new QGroupBox(tr("其它设置"), this);
    group->setObjectName(QStringLiteral("groupBox_5"));
    auto *grid = new QGridLayout(group);
    QPushButton *insert = pushButton(QStringLiteral("insert"), tr("插入"), tr("插入"),
                                     tr("点击按钮，可选择在当前位置插入一行或一列单元格"));
    QPushButton *erase = pushButton(QStringLiteral("erase"), tr("删除"), tr("删除"), tr("点击按钮，可选择删除当前行或列"));
    m_insertMenu = new OvMenu(tr("前插入行") + "-" + tr("后插入行") + "-" + tr("前插入列") + "-" + tr("后插入列"), insert);
    m_eraseMenu = new OvMenu(tr("删除行") + "-" + tr("删除列"), erase);
    insert->setMenu(m_insertMenu);
    erase->setMenu(m_eraseMenu);
    const QList<QPushButton *> buttons{
        insert,
        erase,
        pushButton(QStringLiteral("merge"), tr("合并"), tr("合并"), tr("合并选中的单元格")),
        pushButton(QStringLiteral("scan"), tr("预览"), tr("预览"), tr("预览当前编辑的表格")),
        pushButton(QStringLiteral("load"), tr("加载"), tr("加载"), tr("从外部加载表格文件")),
        pushButton(QStringLiteral("save"), tr("保存"), tr("保存"), tr("保持当前表格数据")),
    };
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons.at(i), i / 2, i % 2);
    return group;
}

OvUILIB::OvToolButton *OvTableForm::formatButton(const QString &name, const QString &stem, const QString &heading,
                                                 const QString &text, bool colonInBold)
{
    auto *button = new OvUILIB::OvToolButton(this);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setFixedSize(26, 22);
    button->setToolTip(OvTableFormLook::toolTip(heading, text, colonInBold));
    button->setAccessibleName(heading);
    OvTableFormPictures::install(button, stem);
    return button;
}

QPushButton *OvTableForm::pushButton(const QString &name, const QString &text, const QString &heading,
                                     const QString &tip)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setMinimumSize(75, 23);
    button->setToolTip(OvTableFormLook::toolTip(heading, tip, false));
    return button;
}

QLineEdit *OvTableForm::numberField(const QString &name)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    field->setFixedWidth(40);
    return field;
}

void OvTableForm::connectControls()
{
    connect(m_view, &OvTableView::currentIndexChanged, this, &OvTableForm::on_tableView_currentIndexChanged);
    connect(m_view, &OvTableView::rowCountChanged_s, this, &OvTableForm::on_tableView_rowCountChanged_s);
    connect(m_view, &OvTableView::columnCountChanged_s, this, &OvTableForm::on_tableView_columnCountChanged_s);
    // The font and its size apply once a choice is made, not while typing.
    connect(m_font, QOverload<int>::of(&QComboBox::activated), this,
            [this] { on_font_activated(m_font->currentText()); });
    connect(m_fontSize, QOverload<int>::of(&QComboBox::activated), this,
            [this] { on_fontSize_activated(m_fontSize->currentText()); });
    connect(m_fontSize->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { on_fontSize_activated(m_fontSize->currentText()); });
    connect(m_font->lineEdit(), &QLineEdit::editingFinished, this, [this] { on_font_activated(m_font->currentText()); });
    const std::pair<OvUILIB::OvToolButton *, void (OvTableForm::*)(bool)> toggles[] = {
        {m_bold, &OvTableForm::on_bold_toggled},
        {m_italic, &OvTableForm::on_italic_toggled},
        {m_underline, &OvTableForm::on_underline_toggled},
        {m_alignLeft, &OvTableForm::on_alignLeft_toggled},
        {m_alignHCenter, &OvTableForm::on_alignHCenter_toggled},
        {m_alignRight, &OvTableForm::on_alignRight_toggled},
        {m_alignTop, &OvTableForm::on_alignTop_toggled},
        {m_alignVCenter, &OvTableForm::on_alignVCenter_toggled},
        {m_alignBottom, &OvTableForm::on_alignBottom_toggled},
    };
    for (const auto &toggle : toggles)
        connect(toggle.first, &QAbstractButton::toggled, this, toggle.second);
    connect(m_autoLine, &QAbstractButton::toggled, this, &OvTableForm::on_autoLine_toggled);
    connect(m_backColor, &OvColorButton::clicked, this, &OvTableForm::on_backColor_clicked);
    connect(m_fontColor, &OvColorButton::clicked, this, &OvTableForm::on_fontColor_clicked);
    connect(m_bordColor, &OvColorButton::clicked, this, &OvTableForm::on_bordColor_clicked);
    connect(m_rowCount, &QLineEdit::editingFinished, this, &OvTableForm::on_rowCount_editingFinished);
    connect(m_columnCount, &QLineEdit::editingFinished, this, &OvTableForm::on_columnCount_editingFinished);
    connect(m_rowHeight, &QLineEdit::editingFinished, this, &OvTableForm::on_rowHeight_editingFinished);
    connect(m_columnWidth, &QLineEdit::editingFinished, this, &OvTableForm::on_columnWidth_editingFinished);
    connect(m_insertMenu, &OvMenu::clicked, this, &OvTableForm::runInsertItem);
    connect(m_eraseMenu, &OvMenu::clicked, this, &OvTableForm::runEraseItem);
    const std::pair<const char *, void (OvTableForm::*)()> clicks[] = {
        {"merge", &OvTableForm::on_merge_clicked},
        {"scan", &OvTableForm::on_scan_clicked},
        {"load", &OvTableForm::on_load_clicked},
        {"save", &OvTableForm::on_save_clicked},
    };
    for (const auto &click : clicks)
        connect(findChild<QPushButton *>(QString::fromLatin1(click.first)), &QPushButton::clicked, this, click.second);
}

void OvTableForm::showColours()
{
    m_bordColor->setColor(m_view->gridColor());
    m_fontColor->setColor(m_view->textColor());
    m_backColor->setColor(m_view->backgroundColor());
}

void OvTableForm::showCounts()
{
    m_rowCount->setText(QString::number(m_view->rowCount()));
    m_columnCount->setText(QString::number(m_view->columnCount()));
    m_rowHeight->setText(QString::number(m_view->defaultRowHeight()));
    m_columnWidth->setText(QString::number(m_view->defaultColumnWidth()));
}

QByteArray OvTableForm::tableData() const
{
    return m_view->tableBytes();
}

QImage OvTableForm::tablePicture() const
{
    return m_view->renderTable();
}

QImage OvTableForm::renderTablePicture(const QByteArray &tableBytes, QString *error)
{
    OvTableForm form(tableBytes);
    if (error)
        *error = form.loadError();
    return form.tablePicture();
}
