#include "shell/OvAutoBackupArgument.h"

#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>

namespace {

const QString optionPrefix = QStringLiteral("--auto-backup=");
constexpr int longestInterval = 24 * 60;

bool isOption(const QString &argument)
{
    return argument.startsWith(optionPrefix);
}

} // namespace

OvAutoBackupChoice autoBackupChoiceFrom(const QStringList &arguments)
{
    OvAutoBackupChoice choice;
    for (const QString &argument : arguments) {
        if (!isOption(argument))
            continue;
        // The last one given wins, as with most programs' options.
        choice = OvAutoBackupChoice();
        choice.given = true;
        bool number = false;
        const int minutes = argument.mid(optionPrefix.size()).toInt(&number);
        if (!number || minutes < 0 || minutes > longestInterval) {
            choice.refused = argument;
            continue;
        }
        choice.valid = true;
        choice.minutes = minutes;
    }
    return choice;
}

QStringList applyAutoBackupArgument(const QStringList &arguments, OvConfiger *settings, QString *refused)
{
    const OvAutoBackupChoice choice = autoBackupChoiceFrom(arguments);
    if (!choice.given)
        return arguments;
    if (!choice.valid) {
        if (refused)
            *refused = choice.refused;
    } else if (settings) {
        settings->setConfigValue(QStringLiteral("AutoBackup"), choice.minutes > 0);
        if (choice.minutes > 0)
            settings->setConfigValue(QStringLiteral("AutoBackupInterval"), choice.minutes);
    }
    QStringList rest;
    for (const QString &argument : arguments)
        if (!isOption(argument))
            rest << argument;
    return rest;
}

QString autoBackupRefusalText(const QString &refusedOption)
{
    return QCoreApplication::translate("OvAutoBackupArgument", "“%1”：自动备份的间隔是 1 到 %2 分钟，0 为关闭自动备份。")
        .arg(refusedOption)
        .arg(longestInterval);
}
