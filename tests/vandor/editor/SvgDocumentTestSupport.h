// Reading and writing drawing files in editor tests: a scratch folder, the fixture diagrams of the
// analyser and the converter, and a reader call that turns an error report into a test failure.
#pragma once

#include "EditorTestSupport.h"
#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"

#include "editor/SvgDocumentReader.h"
#include "editor/SvgDocumentWriter.h"
#include "foundation/Except3.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string readFileText(const std::string& path) {
    return TestSupport::readFile(path);
}

inline void writeFileText(const std::string& path, const std::string& text) {
    TestSupport::writeFile(path, text);
}

// Every diagram that the analyser wrote for the committed fixtures, in a fixed order.
inline std::vector<std::string> analyserDiagrams() {
    std::vector<std::string> files;
    for (const char* folder : {"kelvane", "tolvern"})
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(FIXTURE_DIR) + "/" + folder))
            if (entry.is_regular_file() && entry.path().extension() == ".svg")
                files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

class SvgDocumentTest : public EditorTest {
protected:
    void SetUp() override { folder = scratch_.path(); }

    std::string scratch(const std::string& name) const { return (folder / name).string(); }

    // Reads a drawing; an error report fails the test.
    void read(const std::string& path, const SvgReadOptions& options = {}) {
        try {
            SvgDocumentReader_read(document, path, options);
        } catch (const Except3_Error& error) {
            FAIL() << path << ": " << error.what();
        }
    }

    // Reads an SVG text written into the scratch folder.
    void readText(const std::string& svg, const SvgReadOptions& options = {}) {
        const std::string path = scratch("in.svg");
        writeFileText(path, svg);
        read(path, options);
    }

    // The error code that reading the text reports; 0 when it reads.
    int readErrorCode(const std::string& svg) {
        const std::string path = scratch("bad.svg");
        writeFileText(path, svg);
        try {
            SvgDocumentReader_read(document, path, {});
        } catch (const Except3_Error& error) {
            return error.code();
        }
        return 0;
    }

    std::vector<CadPrim*> prims() const {
        std::vector<CadPrim*> all;
        for (PrimNode* node = document.primList; node; node = node->next)
            all.push_back(node->prim);
        return all;
    }

    template <class T> std::vector<T*> primsOfType(int type) const {
        std::vector<T*> found;
        for (CadPrim* prim : prims())
            if (prim->GetType() == type)
                found.push_back(static_cast<T*>(prim));
        return found;
    }

    std::filesystem::path folder;

private:
    TestSupport::ScratchFolder scratch_{"vandor-svg"};
};
