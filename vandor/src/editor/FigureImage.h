// Pictures of image figures, decoded through the image plug-ins.
#pragma once

#include <QImage>

#include <string>

bool FigureImage_exists(const std::string& path);
// Decodes the picture; a file that exists but cannot be decoded reports the plug-ins' error.
QImage FigureImage_load(const std::string& path);
