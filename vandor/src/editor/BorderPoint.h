// Where a segment from a point inside a box leaves it: the place of a line end's arrow tip or circle on
// the frame of the text the end is attached to.
#pragma once

// The box runs from (left, top) to (right, bottom), edges included. The edges are tried in the order top
// (segment rising), left (running left), right (running right), bottom (falling); integer division
// truncates. False when no edge gives a point: both points inside, or a segment of length 0.
bool BorderPoint_find(int left, int top, int right, int bottom, int x0, int y0, int x1, int y1, int* px,
                      int* py);
