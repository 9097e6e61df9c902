// Fuzz target of the GUI's XML reader: the input is the file, read item by item through windows of
// several sizes (the first byte chooses one), with every query a caller makes of each item.
#include "FuzzTarget.h"
#include "ScratchFolder.h"

#include "Errors.h"
#include "ErrorsUi.h"
#include "Except3.h"
#include "XmlRead.h"

#include <array>
#include <utility>

namespace {

// Errors are expected here; nothing is shown.
class SilentUi : public Errors_Ui {
public:
    Answer messageBox(const std::string&, const std::string&, Buttons) override { return Answer::Ok; }
    void showDetails(const std::string&) override {}
};

// Window and block sizes: the default, and small windows that make items cross window borders.
constexpr std::array<std::pair<size_t, size_t>, 4> WINDOWS = {{{1024, 256}, {65, 16}, {17, 8}, {9, 4}}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SilentUi silent;
    Errors_setUi(&silent);
    const auto [windowSize, blockSize] = WINDOWS[size > 0 ? data[0] % WINDOWS.size() : 0];
    const std::string path = writeScratchFile("input.xml", data, size);
    XmlRead reader;
    try {
        XmlRead_open(&reader, path, windowSize, blockSize);
        // A runaway reader is a finding too: no file gives more items than it has bytes, plus one.
        for (size_t items = 0; XmlRead_next(&reader); ++items) {
            if (items > size + 1)
                __builtin_trap();
            const int kind = XmlRead_getTagType(&reader);
            const std::string& name = XmlRead_getTagName(&reader);
            (void)XmlRead_getAttr(&reader, "id");
            (void)XmlRead_getAttr(&reader, "xlink:href");
            if (kind == XmlRead_Text)
                (void)XmlRead_getText(&reader, 0);
            else if (name == "!--")
                (void)XmlRead_getComment(&reader);
        }
    } catch (const Except3_Error&) {
        // A reported error is a sound answer to a bad file.
    }
    XmlRead_close(&reader);
    Errors_reset();
    return 0;
}
