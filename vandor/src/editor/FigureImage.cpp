#include "editor/FigureImage.h"

#include "InputFile.h"
#include "Susie.h"

bool FigureImage_exists(const std::string& path) {
    if (path.empty())
        return false;
    InputFile::Status status;
    std::FILE* file = InputFile::openStream(path, FigureImage_sizeLimit, status);
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

QImage FigureImage_load(const std::string& path) {
    // One decoder list for the process, made on first use with the built-in decoder.
    static Susie_Plugins plugins = [] {
        Susie_Plugins list;
        Susie_Plugins_init(&list, ".");
        return list;
    }();
    Susie_Plugins_loadImage(&plugins, path);
    return plugins.latest ? plugins.latest->picture : QImage();
}
