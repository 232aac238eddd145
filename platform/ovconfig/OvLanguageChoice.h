#pragma once
// The interface language the operator chose for the product: the settings'
// "Language" code (lower case), or, where none is stored, the system's
// language as the main program takes it: Chinese for a Chinese locale,
// English otherwise. The helper programs (the transcoding assistant, the
// runners) follow it, so they speak the main window's language.
#include <QString>

namespace OvLanguageChoice {

// "zh_cn", "en", "ru" …
QString code();

// The rule for a locale name when nothing is stored ("zh_CN" gives "zh_cn").
QString forLocale(const QString &localeName);

} // namespace OvLanguageChoice
