// Lowers what the diagram reader hands over as it reads: each closed group goes to the builder of its kind
// (a control statement's group by its caption, a block's group by its frame, a link's group to the line
// builder), and each declare comment gives its variable a data store and a note of its declaration.
#pragma once

#include "conversion/DiagramGroupHandler.h"

class DiagramGroupLowering : public DiagramGroupHandler {
public:
    LoweredGroup groupClosed(Conversion& model) override;
    void variableDeclared(Conversion& model, const std::string& name, const std::string& storage,
                          const std::string& type, const std::string& dimensions,
                          const std::string& zeroValue) override;
    void initialiserClosed(Conversion& model, const std::string& name) override;

private:
    // A group no control statement's caption names: a block's, by its frame, or a link's.
    static void buildOtherGroup(Conversion& model);
};
