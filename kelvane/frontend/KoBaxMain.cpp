#include "KoBaxMain.h"

#include "DiagramGeometry.h"
#include "TextFile.h"

#include <string>

KoBaxMain& KoBaxMain::instance()
{
    static KoBaxMain* driver = new KoBaxMain;
    return *driver;
}

void KoBaxMain::setFSimulink(bool on)
{
    fSimulinkFlag_ = on;
    DiagramGeometry::setLeftMargin(on ? DiagramGeometry::simulinkLeftMargin
                                      : DiagramGeometry::flowchartLeftMargin);
}

// The names are fixed, so a link planted in their place is refused rather than followed.
void KoBaxMain::writeProgress(std::string_view text)
{
    TextFile::write(progressFileName, std::string(text) + "\n", TextFile::Mode::Truncate, true);
}

void KoBaxMain::writeDebugProgress(std::string_view text)
{
    TextFile::write(debugProgressFileName, std::string(text) + "\n", TextFile::Mode::Append, true);
}
