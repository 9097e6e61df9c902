// Image decoding for image figures. The decoders are Qt's own image readers (PNG, JPEG, GIF and whatever
// else Qt's installed image-format plug-ins read); no native decoder plug-in file is ever loaded.
#pragma once

#include <QImage>

#include <string>

class QPainter;

// One decoder in the list of decoders, holding the latest picture it decoded.
struct Susie_Plugin {
    Susie_Plugin* next = nullptr;
    QImage picture;          // null until a picture is loaded
    qsizetype imageSize = 0; // bytes of the decoded picture
    int width = 0;
    int height = 0;
    int depth = 0;      // bits per pixel
    int colorsUsed = 0; // colour-table entries, 0 for true-colour pictures
};

struct Susie_Plugins {
    Susie_Plugin* head = nullptr;   // owned
    Susie_Plugin* latest = nullptr; // the decoder that loaded the latest picture
};

// Empties the list; with a folder given (the program folder) the list gets the built-in decoder.
void Susie_Plugins_init(Susie_Plugins* list, const std::string& folder);
void Susie_Plugins_finish(Susie_Plugins* list);
// Decodes the image with the first decoder that accepts its first 2048 bytes; none accepting reports
// Susie_Err_NotSupportImgType.
void Susie_Plugins_loadImage(Susie_Plugins* list, const std::string& imagePath);

void Susie_Plugin_load(Susie_Plugin* plugin);
void Susie_Plugin_free(Susie_Plugin* plugin);
// Decodes the image into the decoder's picture, replacing the previous one.
void Susie_Plugin_loadImage(Susie_Plugin* plugin, const std::string& imagePath);
// Draws the picture at (x, y), width × zoomX by height × zoomY pixels.
void Susie_Plugin_draw(const Susie_Plugin* plugin, QPainter& painter, int x, int y, float zoomX, float zoomY);
