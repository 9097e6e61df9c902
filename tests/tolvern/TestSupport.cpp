/*
 * Gives the tests their common tools: running the converter as a program, reading diagram text in
 * memory, drawing SVG groups, and searching the resulting elements or the written model text.
 * In-memory tests go from group text through readDiagrams to a Conversion, and from there through
 * writtenModel to text that modelProblems can check. The console text of the latest read is kept
 * in one variable shared by all callers. runModelJob covers the long way round, from C sources
 * through the preprocessor and the analyser to the converter.
 */
#include "TestSupport.h"

#include "conversion/Console.h"
#include "MdlReader.h"
#include "writing/MdlWriter.h"
#include "fixup/ModelFixup.h"
#include "lowering/DiagramGroupLowering.h"
#include "Process.h"
#include "reading/SvgReader.h"
#include "reading/TagRecords.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

// The fixed epoch and time zone keep the time stamp in the output the same from run to run. It is
// the same instant as the text writtenModel passes to the writer.
RunResult runTolvern(const std::vector<std::string>& arguments, const std::string& folder) {
    std::vector<std::string> argv{TOLVERN_EXE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return TestSupport::runProgram(argv, folder, {"SOURCE_DATE_EPOCH=1700000000", "TZ=UTC"});
}

namespace {
// Replaced by the next read, so a test must look at it before reading again.
std::string lastConsole;

class DiscardingBuffer : public std::streambuf {
protected:
    // The buffer has no storage, so single characters land here. Returning anything but
    // end-of-file counts as success; otherwise the stream would go into a failed state.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    // Reports all n characters as written, since a smaller count would mark the stream as failed.
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
} // namespace

std::ostream& discardedText() {
    // Static, so a Console kept in a returned Conversion can go on using the stream. The buffer is
    // declared first and therefore outlives the stream that points to it.
    static DiscardingBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

DiagramGroupHandler& groupLowering() {
    static DiagramGroupLowering lowering;
    return lowering;
}

Conversion readDiagrams(const std::vector<std::pair<std::string, std::string>>& files) {
    Conversion model;
    readDiagramsInto(model, groupLowering(), files);
    return model;
}

void readDiagramsInto(Conversion& model, DiagramGroupHandler& handler,
                      const std::vector<std::pair<std::string, std::string>>& files) {
    // All names are entered before the first file is read, so the model already knows the later
    // diagrams while an earlier one is being lowered.
    for (const auto& file : files)
        model.system_names.push_back(file.first);
    model.svg_file_total = static_cast<int32_t>(files.size());
    std::ostringstream console;
    model.console = Console(console, console);
    for (size_t i = 0; i < files.size(); ++i) {
        // File numbers count from 1: the first entry of system_names is file 1.
        model.svg_file_no = static_cast<int32_t>(i + 1);
        // Callers supply just the groups; the header and the svg element are added here. The
        // return value is dropped, so a syntax error shows in the console text and in what was
        // built up to that point.
        readSvgText(model, handler,
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg width=\"100\" height=\"100\">\n" +
                        files[i].second + "</svg>\n");
        // Adds a blank element after each file, even an empty one, which tests that count elements
        // have to include.
        model.appendElement(Element());
    }
    // The console must be redirected before returning, because the model outlives the local string
    // stream.
    model.console = Console(discardedText(), discardedText());
    lastConsole = console.str();
}

const std::string& readerConsole() {
    return lastConsole;
}

// Runs the fixup on the caller's conversion, so the elements may differ afterwards from what the
// reader built. The time text is constant, which lets two written models be compared as strings.
std::string writtenModel(Conversion& conversion) {
    std::ostringstream model;
    conversion.console = Console(discardedText(), discardedText());
    fixupElements(conversion);
    writeModel(conversion, conversion.topLevelSystems(), model, "Tue Nov 14 22:13:20 2023");
    return model.str();
}

std::vector<std::string> modelProblems(const std::string& model) {
    std::string error;
    std::unique_ptr<MdlSection> tree = parseMdl(model, error);
    // Text that does not parse gives a list with the parse error as its one entry, so an empty
    // list means that the text parsed and the check found nothing.
    return tree ? checkMdl(*tree) : std::vector<std::string>{error};
}

// The texts go in as they are, so a caller must write markup characters as entities, such as &lt;
// for a less-than sign.
std::string nodeGroup(const std::string& id, const std::string& box, const std::vector<std::string>& texts) {
    std::string group = "<g id=\"" + id + "\">\n" + box + "\n";
    for (const std::string& text : texts)
        group += "<text x=\"1\" y=\"2\" style=\"fill:black\">" + text + "</text>\n";
    return group + "</g>\n";
}

std::string linkGroup(const std::string& id, const std::vector<Segment>& pieces, bool branch) {
    auto line = [](const Segment& s) {
        return "<line x1=\"" + std::to_string(s.x1) + "\" y1=\"" + std::to_string(s.y1) + "\" x2=\"" +
               std::to_string(s.x2) + "\" y2=\"" + std::to_string(s.y2) + "\" style=\"fill:none\"/>\n";
    };
    std::string group = "<g id=\"" + id + "\">\n";
    size_t first = 0;
    // A branch puts its first piece in an inner group, with a dot at the piece's starting point,
    // so pieces must not be empty then. Starting the loop below at 1 keeps that piece from being
    // drawn twice: of three pieces, 0 goes inside and 1 and 2 follow outside.
    if (branch) {
        group += "<g>\n" + line(pieces[0]) + "<circle cx=\"" + std::to_string(pieces[0].x1) + "\" cy=\"" +
                 std::to_string(pieces[0].y1) + "\" r=\"2\" style=\"fill:black\"/>\n</g>\n";
        first = 1;
    }
    for (size_t i = first; i < pieces.size(); ++i)
        group += line(pieces[i]);
    return group + "<polygon style=\"fill:green\"\n points=\"1,2 3,4 5,6\"/>\n</g>\n";
}

// Returns indices rather than pointers, so they still hold after more elements are appended. The
// kind is tested first because the block part is meaningful for block elements alone.
std::vector<size_t> blocksOfType(const Conversion& model, const std::string& type) {
    std::vector<size_t> found;
    for (size_t i = 0; i < model.elements.size(); ++i)
        if (model.elements[i].kind == BLOCK && model.elements[i].block->block_type == type)
            found.push_back(i);
    return found;
}

// Returns the first match, or null. The pointer leads into the model's own elements, so the model
// must stay alive and unchanged while it is used.
const Element* blockNamed(const Conversion& model, const std::string& name) {
    for (const Element& e : model.elements)
        if (e.kind == BLOCK && e.block->name == name)
            return &e;
    return nullptr;
}

std::vector<const Element*> linesOf(const Conversion& model) {
    std::vector<const Element*> lines;
    for (const Element& e : model.elements)
        if (e.kind == LINE)
            lines.push_back(&e);
    return lines;
}

namespace {

// Runs argv[0] (looked up in PATH when it holds no '/') in `folder`, standard input from /dev/null,
// standard output and error into `log`. The exit code, or -1 when it did not start or did not exit.
int runLogged(const std::vector<std::string>& argv, const std::string& folder, const std::string& log) {
    Process::RunOptions options;
    options.workingFolder = folder;
    options.outputPath = log;
    options.errorPath = log;
    return Process::run(argv, options);
}

std::vector<std::string> namesIn(const std::filesystem::path& folder, const std::string& extension) {
    std::vector<std::string> names;
    // Looks at the folder itself, not below it, and compares the extension with its dot. Directory
    // order is unspecified, hence the sort.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            names.push_back(entry.path().filename().string());
    // Byte order, as the listing the converter is given.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Stages run in order, each using files the one before left under out. Failures in preprocessing
// or analysis set job.failure and return early with the later fields unfilled. A failed conversion
// does not set it, so callers must also look at job.tolvern.
ModelJob runModelJob(const std::string& kelvane, const std::string& sources, const std::string& model,
                     const std::string& out) {
    namespace fs = std::filesystem;
    ModelJob job;
    const fs::path folder = fs::path(out) / model;
    const fs::path work = folder / "WORK";
    const fs::path svg = folder / "SVG";
    fs::create_directories(work);
    fs::create_directories(svg);
    const std::string settings = (folder / (model + ".bm")).string();
    writeFile(settings, "[modelName]\nName=" + model + "\n[modelFolder]\nDir=" + out +
                            "\n[Disp Format]\nFSimulink=off\n[branch off link]\npermition=on\n");

    for (const std::string& source : namesIn(sources, ".c")) {
        job.stems.push_back(fs::path(source).stem().string());
        const std::string input = sources + "/" + source;
        const std::string output = (work / source).string();
        // Expands includes and macros (-E) while keeping comments (-C) and leaving out line
        // markers (-P).
        if (runLogged({"gcc", "-E", "-C", "-P", "-I", sources, input, "-o", output}, out, out + "/gcc.log") !=
            0) {
            job.failure = "preparing " + source + " failed:\n" + readFile(out + "/gcc.log");
            return job;
        }
    }

    // The analyser and the converter keep their hand-off files in their current folder.
    job.kelvaneExit = runLogged({kelvane, "-b", settings, "ALL", "-p", "-n"}, out, out + "/kelvane.log");
    // Completion is judged by this file and not by the exit code, which is just recorded. The out
    // folder must therefore not hold one from an earlier run.
    if (!fileExists(out + "/__vandor_return.txt")) {
        job.failure = "the analyser did not finish (exit code " + std::to_string(job.kelvaneExit) + ")\n" +
                      readFile(out + "/error_list.txt");
        return job;
    }
    job.callList = readFile((folder / (model + ".txt")).string());
    job.diagrams = namesIn(svg, ".svg");
    std::string list;
    for (const std::string& name : job.diagrams)
        list += name + "\n";
    // One name per line, in the sorted order. The converter runs in out, so the bare name
    // input_files finds this list.
    writeFile(out + "/input_files", list);
    job.tolvern = runTolvern({svg.string(), out + "/" + model + ".mdl", "input_files"}, out);
    job.model = readFile(out + "/" + model + ".mdl");
    return job;
}

std::vector<std::string> blocksOf(const std::string& model, const std::string& type, const std::string& name) {
    std::vector<std::string> blocks;
    // The column padding and the line end are part of the search, so a type matches as a whole and
    // not as the beginning of a longer one.
    const std::string start = "BlockType                  " + type + "\n";
    for (size_t at = model.find(start); at != std::string::npos; at = model.find(start, at + 1)) {
        // A block's text runs from its BlockType line to the next closing brace; lines before
        // BlockType are left out.
        const size_t end = model.find('}', at);
        const std::string block = model.substr(at, end - at);
        // The quotes make the name match whole: "a" does not find "ab".
        if (block.find("DataStoreName              \"" + name + "\"\n") != std::string::npos)
            blocks.push_back(block);
    }
    return blocks;
}

std::vector<std::string> warningLines(const std::string& err) {
    std::vector<std::string> warnings;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("warning: "))
            warnings.push_back(line);
    return warnings;
}
