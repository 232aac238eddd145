#include "ui/OvFreeLayoutManagerWidget.h"

#include "delegates/OvItemDelegate.h"
#include "delegates/OvLabelEditor.h"
#include "dialogs/OvTipDlg.h"
#include "ui/OvFreeLayoutWidget.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRegExpValidator>
#include <QScrollBar>
#include <QTextCodec>
#include <QVBoxLayout>

namespace {
constexpr int kRowHeight = 28;

OvUILIB::OvToolButton* stripButton(const QString& path, QWidget* parent)
{
    auto* button = new OvUILIB::OvToolButton(parent);
    const QImage strip(path);
    if (!strip.isNull())
        button->setFixedSize(strip.width() / 4, strip.height());
    else
        button->setFixedSize(16, 16);
    OvUILIB::setButtonImageFile(button, path);
    button->setDefault(false);
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}
}  // namespace

OvFreeLayoutManagerWidget::OvFreeLayoutManagerWidget(QWidget* parent) : QWidget(parent)
{
    buildForm();
    m_header->installEventFilter(this);
    if (OvFreeLayoutWidget* layout = OvFreeLayoutWidget::instance()) {
        for (const QString& name : layout->layoutNames())
            addRow(name);
    }
    coupleScrollBars();
    m_list->setFocusPolicy(Qt::ClickFocus);
    m_list->setItemDelegate(OvItemDelegate::create(0));
}

OvFreeLayoutManagerWidget::~OvFreeLayoutManagerWidget() = default;

void OvFreeLayoutManagerWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvFreeLayoutManagerWidget"));
    setWindowTitle(QStringLiteral("OvFreeLayoutManagerWidget"));
    resize(338, 202);
    setMinimumSize(200, 0);
    auto* row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(2);
    row->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("widget"));
    m_header->setFixedHeight(kRowHeight);
    m_header->setStyleSheet(QStringLiteral("background-color: #48494c;"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setStyleSheet(QStringLiteral("QListWidget{border:1px solid #FF0000;}"));
    m_list->setFrameShape(QFrame::Panel);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_header);
    column->addWidget(m_list);
    row->addLayout(column);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("verticalScrollBar"));
    row->addWidget(m_scrollBar);
}

void OvFreeLayoutManagerWidget::coupleScrollBars()
{
    QScrollBar* own = m_list->verticalScrollBar();
    auto follow = [this](int min, int max) {
        m_scrollBar->setRange(min, max);
        m_scrollBar->setVisible(max != min);
    };
    connect(own, &QScrollBar::rangeChanged, this, follow);
    connect(own, &QScrollBar::valueChanged, m_scrollBar, &QScrollBar::setValue);
    connect(m_scrollBar, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    follow(own->minimum(), own->maximum());
}

void OvFreeLayoutManagerWidget::addRow(const QString& name)
{
    auto* item = new QListWidgetItem();
    item->setSizeHint(QSize(100, kRowHeight));
    auto* rowWidget = new QWidget();
    rowWidget->setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(rowWidget);
    row->setSpacing(0);
    row->setContentsMargins(20, 0, 20, 0);
    auto* label = new QLabel(name, rowWidget);
    label->setMinimumWidth(100);
    label->setFixedHeight(22);
    label->setAttribute(Qt::WA_TranslucentBackground);
    row->addWidget(label);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* buttons = new QWidget(rowWidget);
    buttons->setAttribute(Qt::WA_TranslucentBackground);
    buttons->setFixedWidth(60);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setSpacing(15);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    auto* rename = stripButton(QStringLiteral(":/groupnavi/Resources/control/btn_bianji_dis_nor_hot_press.png"), buttons);
    rename->setObjectName(QStringLiteral("rename"));
    auto* remove = stripButton(QStringLiteral(":/groupnavi/Resources/control/btn_delete_dis_nor_hot_press.png"), buttons);
    remove->setObjectName(QStringLiteral("delete"));
    buttonRow->addWidget(rename);
    buttonRow->addWidget(remove);
    buttonRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(buttons);

    auto* editor = new OvLabelEditor(label, this);
    editor->setValidator(new QRegExpValidator(QRegExp(OvFreeLayoutWidget::forbiddenNamePattern(), Qt::CaseSensitive), editor));
    editor->setTriggers(1);
    // The byte limit is counted here in GBK, not in the local encoding.
    editor->setMaxLength(-1);
    editor->setFinishedHandler([this, label, name](const QString& edited) {
        QString text = cutToNameBytes(edited);
        if (!checkRename(text, name))
            return false;
        if (text == edited)
            return true;
        label->setText(text);  // shown trimmed or cut, as it is stored
        return false;
    });
    connect(rename, &QAbstractButton::clicked, editor, &OvLabelEditor::beginEdit);
    connect(remove, &QAbstractButton::clicked, this, [this, item] { delete m_list->takeItem(m_list->row(item)); });
    m_list->addItem(item);
    m_list->setItemWidget(item, rowWidget);
}

QString OvFreeLayoutManagerWidget::cutToNameBytes(const QString& text)
{
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    if (!gbk)
        return OvLabelEditor::cutToBytes(text, kNameBytes);
    QString cut;
    for (int i = 0; i < text.size();) {
        const int step = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString next = cut + text.mid(i, step);
        if (gbk->fromUnicode(next).size() > kNameBytes)
            break;
        cut = next;
        i += step;
    }
    return cut;
}

QStringList OvFreeLayoutManagerWidget::names() const
{
    QStringList result;
    for (int i = 0; i < m_list->count(); ++i) {
        QWidget* row = m_list->itemWidget(m_list->item(i));
        if (auto* label = row ? row->findChild<QLabel*>() : nullptr)
            result << label->text();
    }
    return result;
}

bool OvFreeLayoutManagerWidget::checkRename(QString& text, const QString& original)
{
    text = text.trimmed();
    QString message;
    if (text.isEmpty())
        message = tr("布局名字不能为空!");
    else if (names().contains(text))
        message = tr("该布局名称已存在!");
    else if (text == OvFreeLayoutWidget::realLayoutName() || text == OvFreeLayoutWidget::preEditLayoutName()
             || text == OvFreeLayoutWidget::systemLayoutName())
        message = tr("不能使用系统布局名称!");
    if (!message.isEmpty()) {
        OvTipDlg::information(this, tr("提示"), message, OvFrameDialog::Ok, OvFrameDialog::Ok);
        return false;
    }
    m_renames.insert(text, original);
    return true;
}

bool OvFreeLayoutManagerWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && event->type() == QEvent::Paint) {
        QPainter painter(m_header);
        QFont font(tr("微软雅黑"));
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        const QRect r = m_header->rect();
        const QRect actions(r.right() - 80, r.top(), 80, r.height());
        painter.drawText(r.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, tr("布局名称"));
        painter.drawText(actions, Qt::AlignLeft | Qt::AlignVCenter, tr("操作"));
        painter.setPen(QColor("#48494c"));
        painter.drawRect(actions.adjusted(1, 1, -1, -1));
    }
    return QWidget::eventFilter(watched, event);
}
