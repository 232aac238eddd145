#pragma once
// Rows of the menu tables: the builders list their entries as rows and add
// them in order, so each table reads as it is shown. Row texts are written
// as QT_TR_NOOP("...") inside OvMenuManager's members: lupdate then files
// them under "OvMenuManager", the context menuText translates them with.
#include <initializer_list>
#include <limits>

class OvDynamicMenu;
class QString;

namespace OvMenuRows {

struct Row
{
    int parent = 0;
    int id = 0;
    int isAction = 1;
    const char *text = "";
    const char *shortcut = "";
    const char *icon = "";
    bool checkable = false;
};

constexpr int kSeparator = std::numeric_limits<int>::min();

inline Row action(int parent, int id, const char *text, const char *shortcut = "", const char *icon = "",
                  bool checkable = false)
{
    return Row{parent, id, 1, text, shortcut, icon, checkable};
}
inline Row check(int parent, int id, const char *text, const char *icon = "")
{
    return Row{parent, id, 1, text, "", icon, true};
}
inline Row subMenu(int id, const char *text, const char *icon = "")
{
    return Row{0, id, 0, text, "", icon, false};
}
inline Row separator()
{
    return Row{0, kSeparator, 0, "", "", "", false};
}

// A file name of the menu picture folder, or a full resource path as it is.
QString iconPath(const char *icon);
// The text in the menu manager's translation context.
QString menuText(const char *text);
void addRows(OvDynamicMenu *menu, std::initializer_list<Row> rows);
void addRow(OvDynamicMenu *menu, const Row &row);

}
