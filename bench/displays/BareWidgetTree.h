#pragma once
// A form's widget tree taken down as plain Qt widgets: for each widget its
// nearest Qt class, parent, place, visibility, name, own style sheet and
// text (a list's row texts too). Built again, it gives the toolkit's own
// cost for a tree of the same widgets, sheets and size, with no code of the
// form: no layouts (every widget is placed where the form put it), no
// bindings, no painting of its own. The children a Qt widget makes itself
// (a spin box's line edit, a scroll area's viewport and bars, a splitter's
// handles) are left to the bare widget, which makes its own.
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QWidget;

class BareWidgetTree
{
public:
    // Takes down `top` and every widget under it as it stands now.
    explicit BareWidgetTree(QWidget *top);

    enum Sheets { WithSheets, WithoutSheets };
    // A new top-level copy, not shown, at the taken size; without sheets,
    // no widget of it has one (the toolkit's cost of the sheets alone).
    std::unique_ptr<QWidget> build(Sheets sheets = WithSheets) const;
    // The widgets of the taken form, its top among them.
    int takenCount() const { return m_takenCount; }
    // The widgets under and including `top`.
    static int countWidgets(const QWidget *top);

private:
    struct Node
    {
        QString qtClass;
        int parent = -1;
        // Placed in a splitter, a stack or as a scroll area's widget, not as a plain child.
        enum Placement { Child, SplitterPane, StackPage, ScrollContents, ViewportChild } placement = Child;
        QRect geometry;
        bool visible = true;
        bool current = false;
        QString name;
        QString sheet;
        QString text;
        QStringList rows;
        int minimum = 0, maximum = 0, value = 0;
    };

    void take(QWidget *widget, int parent, Node::Placement placement);
    static QString qtClassOf(const QWidget *widget);
    static bool madeByItsParent(const QWidget *child, const QWidget *parent);
    static QWidget *make(const Node &node, QWidget *parent, Sheets sheets);
    static void fill(QWidget *bare, const Node &node, Sheets sheets);

    std::vector<Node> m_nodes;
    QSize m_size;
    int m_takenCount = 0;
};
