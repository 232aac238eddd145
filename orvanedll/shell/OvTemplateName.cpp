#include "shell/OvTemplateName.h"

#include <QCoreApplication>

QString OvTemplateName::clean(const QString &name, QString *error)
{
    auto refuse = [error](const char *why) {
        if (error)
            *error = QCoreApplication::translate("OvTemplateName", why);
        return QString();
    };
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return refuse(QT_TRANSLATE_NOOP("OvTemplateName", "模板名称不能包含控制字符"));
    const QString simple = name.simplified().left(maxLength).trimmed();
    if (simple.isEmpty())
        return refuse(QT_TRANSLATE_NOOP("OvTemplateName", "模板名称不能为空"));
    if (simple.contains(QLatin1Char('/')) || simple.contains(QLatin1Char('\\')))
        return refuse(QT_TRANSLATE_NOOP("OvTemplateName", "模板名称不能包含路径分隔符"));
    if (simple.contains(QLatin1String("..")) || simple == QLatin1String("."))
        return refuse(QT_TRANSLATE_NOOP("OvTemplateName", "模板名称不能包含\"..\""));
    return simple;
}
