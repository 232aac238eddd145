#include "BareWidgetTree.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace {

using Maker = std::function<QWidget *(QWidget *)>;

template <class W>
Maker maker()
{
    return [](QWidget *parent) -> QWidget * { return new W(parent); };
}

const QHash<QString, Maker> &makers()
{
    static const QHash<QString, Maker> all = {
        {QStringLiteral("QWidget"), maker<QWidget>()},
        {QStringLiteral("QFrame"), maker<QFrame>()},
        {QStringLiteral("QLabel"), maker<QLabel>()},
        {QStringLiteral("QPushButton"), maker<QPushButton>()},
        {QStringLiteral("QToolButton"), maker<QToolButton>()},
        {QStringLiteral("QCheckBox"), maker<QCheckBox>()},
        {QStringLiteral("QRadioButton"), maker<QRadioButton>()},
        {QStringLiteral("QLineEdit"), maker<QLineEdit>()},
        {QStringLiteral("QSpinBox"), maker<QSpinBox>()},
        {QStringLiteral("QDoubleSpinBox"), maker<QDoubleSpinBox>()},
        {QStringLiteral("QComboBox"), maker<QComboBox>()},
        {QStringLiteral("QGroupBox"), maker<QGroupBox>()},
        {QStringLiteral("QScrollArea"), maker<QScrollArea>()},
        {QStringLiteral("QListWidget"), maker<QListWidget>()},
        {QStringLiteral("QScrollBar"), maker<QScrollBar>()},
        {QStringLiteral("QSplitter"), maker<QSplitter>()},
        {QStringLiteral("QStackedWidget"), maker<QStackedWidget>()},
    };
    return all;
}

} // namespace

BareWidgetTree::BareWidgetTree(QWidget *top) : m_size(top->size())
{
    take(top, -1, Node::Child);
    m_takenCount = countWidgets(top);
}

int BareWidgetTree::countWidgets(const QWidget *top)
{
    return 1 + int(top->findChildren<QWidget *>().size());
}

QString BareWidgetTree::qtClassOf(const QWidget *widget)
{
    for (const QMetaObject *meta = widget->metaObject(); meta; meta = meta->superClass())
        if (makers().contains(QLatin1String(meta->className())))
            return QLatin1String(meta->className());
    return QStringLiteral("QWidget");
}

bool BareWidgetTree::madeByItsParent(const QWidget *child, const QWidget *parent)
{
    return child->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QSplitterHandle *>(child) ||
           qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QComboBox *>(parent);
}

void BareWidgetTree::take(QWidget *widget, int parent, Node::Placement placement)
{
    Node node;
    node.qtClass = qtClassOf(widget);
    node.parent = parent;
    node.placement = placement;
    node.geometry = widget->geometry();
    node.visible = !widget->isHidden();
    node.name = widget->objectName();
    node.sheet = widget->styleSheet();
    if (auto *label = qobject_cast<QLabel *>(widget))
        node.text = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        node.text = button->text();
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        node.text = group->title();
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        node.text = edit->text();
    if (auto *box = qobject_cast<QSpinBox *>(widget)) {
        node.minimum = box->minimum();
        node.maximum = box->maximum();
        node.value = box->value();
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model())
        for (int row = 0; row < view->model()->rowCount(); ++row)
            node.rows << view->model()->index(row, 0).data().toString();
    if (auto *parentStack = qobject_cast<QStackedWidget *>(widget->parentWidget()))
        node.current = parentStack->currentWidget() == widget;
    m_nodes.push_back(node);
    const int index = int(m_nodes.size()) - 1;

    auto *area = qobject_cast<QAbstractScrollArea *>(widget);
    for (QObject *object : widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow())
            continue;
        if (area && child == area->viewport()) {
            auto *scroll = qobject_cast<QScrollArea *>(widget);
            for (QObject *inner : child->children())
                if (auto *content = qobject_cast<QWidget *>(inner); content && !content->isWindow())
                    take(content, index, scroll && content == scroll->widget() ? Node::ScrollContents : Node::ViewportChild);
            continue;
        }
        if (madeByItsParent(child, widget))
            continue;
        const Node::Placement placed = qobject_cast<QSplitter *>(widget)       ? Node::SplitterPane
                                       : qobject_cast<QStackedWidget *>(widget) ? Node::StackPage
                                                                                : Node::Child;
        take(child, index, placed);
    }
}

void BareWidgetTree::fill(QWidget *bare, const Node &node, Sheets sheets)
{
    bare->setObjectName(node.name);
    if (sheets == WithSheets && !node.sheet.isEmpty())
        bare->setStyleSheet(node.sheet);
    if (auto *label = qobject_cast<QLabel *>(bare))
        label->setText(node.text);
    else if (auto *button = qobject_cast<QAbstractButton *>(bare))
        button->setText(node.text);
    else if (auto *group = qobject_cast<QGroupBox *>(bare))
        group->setTitle(node.text);
    else if (auto *edit = qobject_cast<QLineEdit *>(bare))
        edit->setText(node.text);
    if (auto *box = qobject_cast<QSpinBox *>(bare)) {
        box->setRange(node.minimum, node.maximum);
        box->setValue(node.value);
    }
    if (auto *list = qobject_cast<QListWidget *>(bare))
        list->addItems(node.rows);
}

QWidget *BareWidgetTree::make(const Node &node, QWidget *parent, Sheets sheets)
{
    QWidget *bare = makers().value(node.qtClass)(nullptr);
    fill(bare, node, sheets);
    switch (node.placement) {
    case Node::SplitterPane:
        static_cast<QSplitter *>(parent)->addWidget(bare);
        break;
    case Node::StackPage:
        static_cast<QStackedWidget *>(parent)->addWidget(bare);
        if (node.current)
            static_cast<QStackedWidget *>(parent)->setCurrentWidget(bare);
        break;
    case Node::ScrollContents:
        static_cast<QScrollArea *>(parent)->setWidget(bare);
        break;
    case Node::ViewportChild:
        bare->setParent(static_cast<QAbstractScrollArea *>(parent)->viewport());
        break;
    case Node::Child:
        if (parent)
            bare->setParent(parent);
        break;
    }
    bare->setGeometry(node.geometry);
    if (parent && node.placement != Node::StackPage)
        bare->setVisible(node.visible);
    return bare;
}

std::unique_ptr<QWidget> BareWidgetTree::build(Sheets sheets) const
{
    std::vector<QWidget *> made;
    made.reserve(m_nodes.size());
    for (const Node &node : m_nodes)
        made.push_back(make(node, node.parent < 0 ? nullptr : made[size_t(node.parent)], sheets));
    std::unique_ptr<QWidget> top(made.front());
    top->resize(m_size);
    return top;
}
