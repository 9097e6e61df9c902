// The benchmark's paint job: one drawing file read and painted whole at 100 % into an image file, as the
// canvas shows a freshly opened diagram (drawn once to measure its texts, line ends linked, drawn again).
#pragma once

#include <string>

// Returns the process exit code: 0 when the image was written, 1 with a message on standard error.
int PaintBench_run(const std::string& svgPath, const std::string& imagePath);
