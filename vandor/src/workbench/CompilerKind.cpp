#include "workbench/CompilerKind.h"

#include "workbench/PathSegments.h"

#include <vector>

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The gcc-like drivers by their installed names: a version after a dash (gcc-12, clang-14), a target in
// front (x86_64-linux-gnu-gcc-12) and the POSIX names c99 and c89 all take gcc's options.
bool isGccName(std::string name) {
    if (endsWith(name, ".exe"))
        name.resize(name.size() - 4);
    if (size_t dash = name.rfind('-'); dash != std::string::npos && dash + 1 < name.size() &&
                                       name.find_first_not_of("0123456789.", dash + 1) == std::string::npos)
        name.resize(dash);
    for (const char* driver : {"gcc", "cc", "clang", "c99", "c89"})
        if (name == driver || endsWith(name, std::string("-") + driver))
            return true;
    return false;
}

// Segment k - back, or empty when the path is too short.
std::string segmentAbove(const std::vector<std::string>& segments, size_t back) {
    return segments.size() > back ? segments[segments.size() - 1 - back] : std::string();
}

// s0, then segments 1 .. k - back joined with '/'; s0 alone when none is taken.
std::string rootAbove(const std::vector<std::string>& segments, size_t back) {
    if (segments.empty())
        return std::string();
    size_t end = segments.size() > back ? segments.size() - back : 1;
    return joinPathSegments(segments, 0, end < 1 ? 1 : end);
}

} // namespace

CompilerInfo detectCompiler(std::string_view toolPath) {
    std::vector<std::string> segments = splitPathSegments(toolPath);
    CompilerInfo info;
    const std::string name = segments.empty() ? std::string() : segments.back();
    if (isGccName(name)) {
        info.kind = CompilerKind_Gcc;
        info.root = rootAbove(segments, 2);
    } else if (name == "CL.EXE") {
        info.kind = CompilerKind_Cl;
        info.vcFolder = segmentAbove(segments, 2);
        info.hasVcFolder = true;
        info.root = rootAbove(segments, 3);
        info.hasVcLayout = true;
        if (info.vcFolder == "VC") {
            info.vcLayout = 0;
            info.ideFolder = "SHAREDIDE";
            info.hasIdeFolder = true;
        } else if (info.vcFolder == "VC98") {
            info.vcLayout = 0;
            info.ideFolder = "COMMON/MSDEV98";
            info.hasIdeFolder = true;
        } else if (info.vcFolder == "VC7") {
            info.vcLayout = 1;
            info.ideFolder = "COMMON7/IDE";
            info.hasIdeFolder = true;
        } else {
            info.vcLayout = 2;
        }
    } else {
        info.kind = name == "bcc32.exe" ? CompilerKind_Bcc : CompilerKind_Other;
        info.toolSubFolder = segmentAbove(segments, 2);
        info.hasToolSubFolder = true;
        info.root = rootAbove(segments, 3);
    }
    return info;
}
