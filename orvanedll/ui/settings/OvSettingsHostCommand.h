#pragma once
// The library's by-name entry with which the test host and scripts drive
// the system settings dialog as a person would, with the display's pointer
// and keys (xdotool): "edit" opens it with Ctrl+K, changes one control on
// each page and presses Ok, answering with the keys the one system-setting
// command announced; "unchanged" opens it and presses Ok; "shots=<folder>"
// saves a picture of every page; "tab" reports which pages' controls Tab
// reaches. Answers 0 for a known command, -1 for an unknown one.
extern "C" __attribute__((visibility("default"))) int OvSettingsHostCommand(const char *command, const char *argument,
                                                                            char *answer, int answerSize);
