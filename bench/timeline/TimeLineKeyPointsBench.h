#pragma once
// A drag of 500 selected key points on two rows of a file's key-frame
// view, with 250 unselected points on a third row to snap to: the time per
// mouse move (the snap, the move of both lines and the repaint of the
// rows) beside a bare std::sort of the same point times and a repaint of
// the same rows, in the same run.
void runKeyPointBenches();
