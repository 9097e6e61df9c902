// A model folder and a drawing context for drawing one function as the analyser does: the function's document
// and every body diagram land in <scratch>/model/SVG, named after the source file prog and the function main.
#pragma once

#include "TestSupport/ScratchFolder.h"
#include "diagram/BlockDocument.h"
#include "diagram/BlockLayout.h"
#include "diagram/DrawingContext.h"
#include "diagram/KoIfChainGrouper.h"
#include "diagram/SvgWriter.h"
#include "model/KoBlock.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

class DiagramFolder {
public:
    explicit DiagramFolder(const std::string& name)
        : scratch_("diagram-" + name), svg_(scratch_.path() / "model" / "SVG") {
        std::filesystem::create_directories(svg_);
        context_.setSourcePath("work/prog");
        context_.setFunctionName("main");
        context_.setLinkBase("prog");
        context_.setOutputPrefix((svg_ / "prog").string());
    }

    const std::filesystem::path& svg() const { return svg_; }
    DrawingContext& context() { return context_; }

    // Groups the body's if chains, lays it out and writes prog_main.svg with all its body diagrams.
    void drawFunction(KoBlock* body) {
        KoIfChainGrouper grouper;
        grouper.walk(body);
        layoutBlockDiagram(*body, context_);
        SvgWriter document(context_);
        writeBlockDocument(*body, document);
        std::ofstream(svg_ / "prog_main.svg", std::ios::binary) << document.text();
    }

    // Every file of the folder by name, with its text.
    static std::map<std::string, std::string> contents(const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        if (!std::filesystem::is_directory(folder))
            return files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files[entry.path().filename().string()] = text.str();
        }
        return files;
    }

private:
    TestSupport::ScratchFolder scratch_;
    std::filesystem::path svg_;
    DrawingContext context_;
};
