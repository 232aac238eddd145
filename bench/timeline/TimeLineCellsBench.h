#pragma once
// The time line's cells: repainting a program row of 10, 100 and 1,000
// cells beside a bare painter drawing the same rectangles and names, and a
// drag of 200 selected cells through a layer row's gestures beside the
// same moves written straight into the files.
void runCellBenches();
