// Pictures of image figures, decoded through the image plug-ins.
#pragma once

#include <QImage>

#include <cstddef>
#include <string>

// The largest picture file read.
inline constexpr size_t FigureImage_sizeLimit = size_t(64) << 20;

// True for a regular file of at most FigureImage_sizeLimit bytes that can be read: a drawing may name a
// device or a named pipe, whose reading would never end.
bool FigureImage_exists(const std::string& path);
// Decodes the picture; a file that exists but cannot be decoded reports the plug-ins' error.
QImage FigureImage_load(const std::string& path);
