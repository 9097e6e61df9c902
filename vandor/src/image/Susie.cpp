/*
 * Loads image files through Qt behind a list of decoder records, and draws the result. The list
 * must be initialised with a folder before it can load anything. Loading checks the start of the
 * file, passes the path to the first record that accepts it and remembers that record as the
 * latest. The record then keeps the picture and its measurements until the next load or until it
 * is freed, and drawing uses them.
 */
#include "Susie.h"

#include "Errors.h"
#include "FileX.h"
#include "ListX.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <cstdio>

namespace {

constexpr const char* sourceName = "susie";
constexpr size_t headSize = 2048;

// The first 2048 bytes of the file; the rest of the head is zero for a shorter file.
QByteArray readHead(const std::string& imagePath) {
    QByteArray head(static_cast<qsizetype>(headSize), '\0');
    std::FILE* file = FileX_open(imagePath, "rb");
    std::fread(head.data(), 1, headSize, file);
    std::fclose(file);
    return head;
}

// Judges by content, not by file name: Qt must recognise a format in the head and also list it as
// readable. QBuffer takes a pointer to a non-const array, hence the copy.
bool isSupported(const QByteArray& head) {
    QByteArray copy = head;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QByteArray format = QImageReader::imageFormat(&buffer);
    return !format.isEmpty() && QImageReader::supportedImageFormats().contains(format);
}

[[noreturn]] void reportNotSupported(const std::string& imagePath, int line) {
    Errors_printf(sourceName, line, Susie_Err_NotSupportImgType, "Susie_Err_NotSupportImgType",
                  "対応していない画像形式です:%s", imagePath.c_str());
}

} // namespace

void Susie_Plugins_init(Susie_Plugins* list, const std::string& folder) {
    // Emptying first lets the list be initialised again without leaking the old records.
    Susie_Plugins_finish(list);
    // Without a folder the list stays empty, so a later Susie_Plugins_loadImage reports an
    // unsupported image type.
    if (folder.empty())
        return;
    auto* plugin = new Susie_Plugin;
    Susie_Plugin_load(plugin);
    ListX_insert(&list->head, &Susie_Plugin::next, list->head, plugin);
}

void Susie_Plugins_finish(Susie_Plugins* list) {
    while (Susie_Plugin* plugin = list->head) {
        // Unlinked before it is deleted, because the link to the following record is stored inside
        // this one.
        ListX_remove(&list->head, &Susie_Plugin::next, plugin);
        Susie_Plugin_free(plugin);
        delete plugin;
    }
    // The record it pointed to has just been deleted.
    list->latest = nullptr;
}

void Susie_Plugins_loadImage(Susie_Plugins* list, const std::string& imagePath) {
    QByteArray head = readHead(imagePath);
    for (Susie_Plugin* plugin = list->head; plugin; plugin = plugin->next) {
        if (isSupported(head)) {
            Susie_Plugin_loadImage(plugin, imagePath);
            // Set after the load has succeeded; a reported error does not get this far.
            list->latest = plugin;
            return;
        }
    }
    reportNotSupported(imagePath, __LINE__);
}

void Susie_Plugin_load(Susie_Plugin* plugin) {
    Susie_Plugin_free(plugin);
}

// Drops the picture and zeroes its measurements. The record itself stays allocated and can load
// again.
void Susie_Plugin_free(Susie_Plugin* plugin) {
    plugin->picture = QImage();
    plugin->imageSize = 0;
    plugin->width = plugin->height = plugin->depth = plugin->colorsUsed = 0;
}

void Susie_Plugin_loadImage(Susie_Plugin* plugin, const std::string& imagePath) {
    // Checked here as well because this function can be called without going through the list.
    if (!isSupported(readHead(imagePath)))
        reportNotSupported(imagePath, __LINE__);
    QImageReader reader(QString::fromLocal8Bit(imagePath.c_str()));
    // The size is asked for before the old picture is dropped, so a failure at this point leaves
    // that picture in place.
    QSize size = reader.size();
    if (!size.isValid())
        Errors_printf(sourceName, __LINE__, Susie_Err_GetPictureInfo, "Susie_Err_GetPictureInfo",
                      "SPI_getPictureInfo エラー:%d", static_cast<int>(reader.error()));
    // From here on the old picture is gone: if decoding fails, the record stays empty instead of
    // showing a stale image.
    Susie_Plugin_free(plugin);
    QImage picture = reader.read();
    if (picture.isNull())
        Errors_printf(sourceName, __LINE__, Susie_Err_GetPicture, "Susie_Err_GetPicture",
                      "SPI_getPicture エラー:%d", static_cast<int>(reader.error()));
    plugin->picture = picture;
    plugin->width = picture.width();
    plugin->height = picture.height();
    plugin->depth = picture.depth();
    // Counts whole rows with their padding to four bytes: a 3 × 2 picture of 24 bits per pixel
    // takes 2 × 12 = 24 bytes, not 18.
    plugin->imageSize = picture.sizeInBytes();
    plugin->colorsUsed = static_cast<int>(picture.colorCount());
}

void Susie_Plugin_draw(const Susie_Plugin* plugin, QPainter& painter, int x, int y, float zoomX,
                       float zoomY) {
    if (plugin->picture.isNull())
        return;
    // Fractions are cut off: a width of 101 at zoom 0.5 gives 50 pixels.
    QRect target(x, y, static_cast<int>(static_cast<float>(plugin->width) * zoomX),
                 static_cast<int>(static_cast<float>(plugin->height) * zoomY));
    painter.drawImage(target, plugin->picture);
}
