#pragma once
// Applying the output and screen editor after a 99 x 99 split of one output
// (9,801 screens) on the real player core, beside creating 9,801 bare
// render rectangles in the same run; with the peak memory and the real
// stage's frame rate before and after.
void monitorApplyBench();
