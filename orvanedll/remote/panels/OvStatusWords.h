#pragma once
// What a status row says of one machine: the words for the checks it
// failed, in the order the user reads them (the first one is the row's
// status, all of them its tool tip), the good-state text, the colour level
// of the row's six labels, and which row operations the machine allows.
// Pure functions of the record and the local machine's status bits.
#include <QColor>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

class OvStatusItemData;

class OvStatusWords
{
    Q_DECLARE_TR_FUNCTIONS(OvStatusWords)
public:
    static constexpr int labelColumns = 6;
    static constexpr const char *normal = "normal";
    static constexpr const char *warning = "warning";
    static constexpr const char *error = "error";

    // One operation of the row menu: its text, the panel slot it runs and,
    // for an operation that cannot run yet, why (the entry is disabled).
    struct MenuEntry
    {
        QString text;
        const char *slot = nullptr;
        QString unavailable;
    };

    // Every failed check's word, in reading order.
    static QStringList words(const OvStatusItemData &item, int localFlags);
    // The first word, or the good-state text when nothing failed.
    static QString statusText(const OvStatusItemData &item, int localFlags);
    // The level of each label column (0 to 5).
    static QVector<QString> levels(int statusFlags);
    // The text colour of a level.
    static QColor levelColour(const QString &level);
    static QVector<MenuEntry> menuEntries(const OvStatusItemData &item, int localFlags);
};
