#pragma once
// The program library panel's entry for a host program or a script that
// drives the work page by name in the loaded library (scene checks), without
// linking to it: one command with one argument, answered with a short text.
//   "fill"   "<folders>x<programs>|<clip>"  places the clip on a program of
//            the real stage and saves the stage that many times as
//            programs into that many folders of a new program library;
//            answers "<folders> folders <rows> rows" as the panel shows them
//   "call"   "<folder>.<row>"  clicks the row's "调用" button; answers, once
//            a program of it plays the clip on the real stage, "on stage
//            playing <in-use picture>", else "not on stage"
//   "drag"   "<folder>"  with the real pointer (xdotool): clicks the folder's
//            last two rows (the second with Ctrl) and drags them onto the
//            next folder's head; answers "moved <1|0> <1|0> of <count>, rows
//            <rows left> <rows of the next folder>"
//   "shot"   png path   what the X server shows of the panel, saved
// Returns 0 when the command ran, -1 for an unknown one. Main thread only.
extern "C" int OvProgramLibHostCommand(const char *command, const char *argument, char *answer, int answerSize);
