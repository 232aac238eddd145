#pragma once
// Whether the program runs with its English interface, for the widgets whose
// texts, sizes or offered options depend on it. The one answer comes from
// the language manager's current language (set from the setting "Language"
// at start); before the manager exists the source language, Chinese, holds.
namespace OvInterfaceLanguage {
bool isEnglish();
}
