/*
 * Reduces the gcc path to a compiler root, quotes that root into a fixed shell text and writes the
 * text to the given folder. The line-marked variant is made by searching that text for the gcc
 * command.
 */
#include "workbench/PrepexpScript.h"

#include "HandOffFiles.h"
#include "PathUtil.h"
#include "TextFile.h"
#include "workbench/PathSegments.h"
#include "workbench/ShellQuote.h"

std::string prepexpCompilerRoot(std::string_view gccPath) {
    std::vector<std::string> segments = splitPathSegments(gccPath);
    if (segments.empty())
        return std::string();
    if (segments.size() == 1)
        return segments[0];
    const size_t last = segments.size() - 1;
    // For "/opt/x/bin/gcc" the segments are "", "opt", "x", "bin" and "gcc"; "bin" is found at 3
    // and joining 0 to 2 gives "/opt/x". The file name at index last isn't tested.
    for (size_t j = 0; j < last; ++j)
        if (segments[j] == "bin")
            return j == 0 ? std::string("bin") : joinPathSegments(segments, 0, j);
    return joinPathSegments(segments, 0, last);
}

std::string prepexpScriptText(std::string_view compilerRoot) {
    std::string text = "#!/bin/sh\n";
    text += "EX_COMPILER=" + shellQuote(compilerRoot) + "\n";
    text += "if [ -n \"$EX_COMPILER\" ]; then\n";
    text += "    PATH=\"$EX_COMPILER/bin:$PATH\"\n";
    text += "    export PATH\n";
    text += "fi\n";
    // $3, when given, is searched after the file's own folder: includes of sub-folders of the sources.
    text += "gcc -E -C -P -nostdinc -undef ${3:+-idirafter \"$3\"} \"$1\" > \"$2\"\n";
    return text;
}

std::string prepexpLineMarkedText(std::string_view scriptText) {
    std::string text(scriptText);
    // Must match the start of the gcc command in prepexpScriptText exactly; a text without it
    // comes back unchanged.
    const std::string withoutMarkers = "gcc -E -C -P ";
    if (size_t at = text.find(withoutMarkers); at != std::string::npos)
        text.replace(at, withoutMarkers.size(), "gcc -E -C ");
    return text;
}

bool writePrepexpScript(const std::string& folder, std::string_view gccPath) {
    return TextFile::write(PathUtil::join(folder, HandOffFiles::preprocessScript),
                           prepexpScriptText(prepexpCompilerRoot(gccPath)), TextFile::Mode::Truncate, true);
}
