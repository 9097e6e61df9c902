/*
 * Turns the argument vector into a run request, choosing between two option forms by the first
 * argument after the program path. Both forms check their input file before they fill the request,
 * and end with an empty optional once the usage text or an error line has been written. Without an
 * option the request is returned with its defaults, so a caller tells "nothing to do" from "stop"
 * by whether the optional holds a value.
 */
#include "driver/CommandLine.h"

#include "CodePage.h"
#include "FileProbe.h"
#include "PathUtil.h"
#include "driver/WorkFolder.h"
#include "parser/SourceLimits.h"

namespace CommandLine {

namespace {

// The letter form looks at no more letters than this.
constexpr size_t maxLetters = 8;

// An argument that begins with a double quote loses its first and its last character.
std::string withoutQuotes(std::string_view argument) {
    // An argument without a leading quote is returned whole, even if it ends in one.
    if (!argument.starts_with('"'))
        return std::string(argument);
    argument.remove_prefix(1);
    // A lone quote is already empty here, and shortening an empty view is undefined. With "a b.c"
    // in quotes, the two removals leave a b.c.
    if (!argument.empty())
        argument.remove_suffix(1);
    return std::string(argument);
}

// Text that has no form in the ANSI code page is written as UTF-8 rather than lost.
std::string ansiText(std::string_view utf8) {
    return CodePage::utf8ToAnsi(utf8).value_or(std::string(utf8));
}

// With -b as the last argument this is false, and the letter form then answers with the usage
// text.
bool isSettingsForm(const std::vector<std::string>& arguments) {
    return arguments.size() >= 3 && arguments[1].starts_with("-b");
}

// True for -b arguments as well, so parse() has to ask isSettingsForm() first.
bool isOtherOption(const std::vector<std::string>& arguments) {
    return arguments.size() >= 2 && arguments[1].starts_with('-');
}

std::optional<RunRequest> parseSettingsForm(const std::vector<std::string>& arguments, std::ostream& out,
                                            std::ostream& err) {
    const std::string& program = arguments[0];
    if (arguments.size() < 4) {
        printUsage(program, out);
        return std::nullopt;
    }
    std::string settingsPath = withoutQuotes(arguments[2]);
    // Only the read status matters here. The check comes before ModelSettings::read, which falls
    // back to defaults instead of reporting a problem.
    if (std::optional<std::string> refusal =
            SourceLimits::refusal(InputFile::read(settingsPath, SourceLimits::maxSettingsBytes).status,
                                  SourceLimits::maxSettingsBytes)) {
        err << "Error : settings file " << settingsPath << " " << *refusal << ".\n";
        return std::nullopt;
    }
    RunRequest request;
    request.settings = ModelSettings::read(settingsPath);
    // Must precede workFolder(), which puts the name into a path.
    if (!request.settings.hasPlainModelName()) {
        err << "Error : model name " << request.settings.modelName << " in " << settingsPath
            << " is not a folder name.\n";
        return std::nullopt;
    }
    std::string workFolder = request.settings.workFolder();
    const std::string& fileArgument = arguments[3];
    if (fileArgument == "ALL") {
        for (const std::string& path : WorkFolder::analysableSources(workFolder))
            request.files.emplace_back(path);
    } else {
        request.files.emplace_back(PathUtil::join(workFolder, withoutQuotes(fileArgument)));
    }
    // The passes stay empty with fewer than six arguments, just as with "-n"; arguments[4] is
    // never looked at.
    if (arguments.size() >= 6) {
        const std::string& optimise = arguments[5];
        if (optimise != "-n")
            request.passes.addLetters(ModelSettings::passLetters(settingsPath));
    }
    return request;
}

std::optional<RunRequest> parseLetterForm(const std::vector<std::string>& arguments, std::ostream& out,
                                          std::ostream& err) {
    // The count is exact: program, option, file and letters.
    if (arguments.size() != 4) {
        printUsage(arguments[0], out);
        return std::nullopt;
    }
    const std::string& option = arguments[1];
    const std::string& file = arguments[2];
    if (!FileProbe::canOpenForReading(file)) {
        err << "Error : file " << file << " can not be opened.\n";
        return std::nullopt;
    }
    if (std::optional<std::string> refusal = SourceLimits::refusal(
            InputFile::read(file, SourceLimits::maxSourceBytes).status, SourceLimits::maxSourceBytes)) {
        err << "Error : file " << file << " " << *refusal << ".\n";
        return std::nullopt;
    }
    // The size test keeps a lone "-" from being indexed past its end. Only the second character is
    // compared, so -f and -fx are both accepted.
    if (option.size() < 2 || option[1] != 'f') {
        err << ansiText("Bad option　") << option << "\n";
        return std::nullopt;
    }
    RunRequest request;
    const std::string& letters = arguments[3];
    // Surplus letters are reported but do not stop the run: for yzvbacdeab the message quotes ab,
    // and yzvbacde is used.
    if (letters.size() > maxLetters)
        err << "kelvane: only the first " << maxLetters << " pass letters are read; \""
            << letters.substr(maxLetters) << "\" is ignored\n";
    request.passes.addLetters(std::string_view(letters).substr(0, maxLetters));
    request.files.emplace_back(file);
    return request;
}

} // namespace

void printUsage(std::string_view program, std::ostream& out) {
    out << "Usage : " << program << " <filename>\n"
        << "\twhere <filename> contains the list of files to process,\n"
        << "\twith one file name per line.\n"
        << "\n";
}

std::optional<RunRequest> parse(const std::vector<std::string>& arguments, std::ostream& out,
                                std::ostream& err) {
    if (isSettingsForm(arguments))
        return parseSettingsForm(arguments, out, err);
    if (isOtherOption(arguments))
        return parseLetterForm(arguments, out, err);
    // An engaged optional with no files, which the caller takes as success.
    return RunRequest();
}

} // namespace CommandLine
