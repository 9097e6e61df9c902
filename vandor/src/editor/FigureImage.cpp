#include "editor/FigureImage.h"

#include "FileProbe.h"
#include "Susie.h"

bool FigureImage_exists(const std::string& path) {
    return !path.empty() && FileProbe::canOpenForReading(path);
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
