#pragma once
// The time line's entry for host programs and scripts: the test host runs
// its commands on the work page's time-line panel, with the real player
// core behind the programs (see OvTimeLineHostCommand.cpp for the commands).
extern "C" {
int OvTimeLineHostCommand(const char *command, const char *argument, char *answer, int answerSize);
typedef int (*OvTimeLineHostCommandFn)(const char *, const char *, char *, int);
}
