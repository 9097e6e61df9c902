/*
 * Prepares a folder from which a browser can print diagrams: it selects the diagrams belonging
 * together, rewrites each into a copy and wraps that copy in a page that prints on load.
 * preparePrintFolder comes first, because it deletes script, copies and pages alike. The pages
 * load the script from the same folder, so the text from printScriptText has to be stored there
 * after that clearing.
 */
#include "app/PrintPages.h"

#include "FileSystem.h"
#include "InputFile.h"
#include "PathUtil.h"
#include "TextFile.h"
#include "XmlText.h"

#include <QUrl>

const char* const printScriptName = "print.js";

namespace {

// Diagrams are read whole; the analyser's largest are a few megabytes.
constexpr size_t diagramLimit = size_t(256) << 20;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    // The size is compared first, as the subtraction would otherwise wrap and substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A file URL, so that names with "#", "?" or blanks load as files.
std::string fileUrl(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded).toStdString();
}

// What earlier printings leave in the folder.
bool isPrintOutput(const std::string& name) {
    return name == printScriptName || endsWith(name, ".svg") || endsWith(name, ".svg.html");
}

} // namespace

std::string printScriptText() {
    return "// Prints the page through the browser's own printing once it has loaded.\n"
           "function PrintExe() {\n"
           "    window.print();\n"
           "}\n";
}

// For example "<svg>", "<a/>", "</svg>" on three lines become "<svg>", the opening group line,
// "<a/>" and "</g></svg>". The tags are recognised only at the very start of a line.
std::string printCopyText(std::string_view diagram) {
    std::string out;
    out.reserve(diagram.size() + 64);
    while (!diagram.empty()) {
        size_t end = diagram.find('\n');
        // The line keeps its newline, and a last line without one is taken whole. It is therefore
        // never empty, so the loop advances and line.back() is valid.
        std::string_view line = end == std::string_view::npos ? diagram : diagram.substr(0, end + 1);
        diagram.remove_prefix(line.size());
        if (startsWith(line, "</svg>")) {
            out += "</g></svg>\n";
            continue;
        }
        out += line;
        if (startsWith(line, "<svg")) {
            if (line.back() != '\n')
                out += '\n';
            out += "<g transform=\"scale(1)\">\n";
        }
    }
    return out;
}

std::string printPageText(const std::string& scriptPath, const std::string& copyPath) {
    return "<html>\n"
           "<head>\n"
           "<script src=\"" +
           XmlText::escapeAttribute(fileUrl(scriptPath)) +
           "\">\n"
           "</script></head>\n"
           "<body onload=\"PrintExe();\">\n"
           "<embed src=\"" +
           XmlText::escapeAttribute(fileUrl(copyPath)) +
           "\" width=\"1600\" height=\"1200\"/>\n"
           "</body>\n"
           "</html>\n";
}

std::vector<std::string> printedDiagrams(const std::string& lastDiagram) {
    std::vector<std::string> diagrams;
    std::string folder = PathUtil::parent(lastDiagram);
    // The extra 1 skips the slash after the folder; a bare file name has no folder and is used
    // from its start.
    std::string name = lastDiagram.substr(folder.empty() ? 0 : folder.size() + 1);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return diagrams;
    // A last diagram "a_f.svg" gives the stem "a_f", which "a_f_2.svg" matches too.
    std::string stem = name.substr(0, dot);
    for (const FileSystem::Entry& entry : FileSystem::listEntries(folder))
        if (!entry.isFolder && startsWith(entry.name, stem) && endsWith(entry.name, ".svg"))
            diagrams.push_back(PathUtil::join(folder, entry.name));
    return diagrams;
}

bool preparePrintFolder(const std::string& printFolder) {
    if (!FileSystem::isFolder(printFolder) && !TextFile::makeDirectories(printFolder))
        return false;
    for (const FileSystem::Entry& entry : FileSystem::listEntries(printFolder))
        if (!entry.isFolder && isPrintOutput(entry.name))
            FileSystem::removeFile(PathUtil::join(printFolder, entry.name));
    return true;
}

std::string writePrintPage(const std::string& diagram, const std::string& printFolder) {
    InputFile::Result source = InputFile::read(diagram, diagramLimit);
    if (source.status != InputFile::Status::Read)
        return std::string();
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole text is the name.
    std::string name = diagram.substr(diagram.rfind('/') + 1);
    std::string copy = PathUtil::join(printFolder, name);
    std::string page = copy + ".html";
    // The copy is written before the page that embeds it, so a failure here leaves no new page
    // pointing at a missing copy.
    if (!TextFile::write(copy, printCopyText(source.text), TextFile::Mode::Truncate, true))
        return std::string();
    if (!TextFile::write(page, printPageText(PathUtil::join(printFolder, printScriptName), copy),
                         TextFile::Mode::Truncate, true))
        return std::string();
    return page;
}
