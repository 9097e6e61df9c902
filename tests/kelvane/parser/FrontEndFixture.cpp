/*
 * Writes C sources to files, parses them from there and reads the reported errors back from the
 * list file. The syntax error flag gathers over all parses of a test, while a single-file parse
 * starts with a new recorder.
 */
#include "FrontEndFixture.h"

#include "parser/SyntaxErrors.h"

#include <fstream>
#include <sstream>

void FrontEndFixture::SetUp() {
    folder = scratch_.path();
    actions = std::make_unique<RecordingParseActions>();
}

Parser::Result FrontEndFixture::parse(const std::string& source, const std::string& fileName) {
    actions = std::make_unique<RecordingParseActions>();
    writeFile(fileName, source);
    Parser parser(*actions, options);
    parser.openFile(fileName);
    Parser::Result result = parser.parse();
    syntaxErrorFlag = syntaxErrorFlag || parser.syntaxErrorFlag();
    return result;
}

void FrontEndFixture::parseFiles(const std::vector<std::pair<std::string, std::string>>& files) {
    // One parser reads all the files, so what it keeps from one file is still there for the next.
    Parser parser(*actions, options);
    for (const auto& [name, source] : files) {
        writeFile(name, source);
        parser.openFile(name);
        parser.parse();
    }
    syntaxErrorFlag = syntaxErrorFlag || parser.syntaxErrorFlag();
}

std::vector<std::string> FrontEndFixture::errorList() const {
    std::vector<std::string> lines;
    std::ifstream in(SyntaxErrors::listFileName);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (!header)
            lines.push_back(line);
        header = false;
    }
    return lines;
}

std::vector<int> FrontEndFixture::errorLines() const {
    std::vector<int> numbers;
    for (const std::string& line : errorList()) {
        // From "input.c(3):text" stoi gets "3):text" and stops at the parenthesis, which gives 3.
        // Each line must therefore have its number behind the first opening parenthesis.
        size_t open = line.find('(');
        numbers.push_back(std::stoi(line.substr(open + 1)));
    }
    return numbers;
}

std::string FrontEndFixture::readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void FrontEndFixture::writeFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode writes line ends exactly as the test gives them.
    std::ofstream out(path, std::ios::binary);
    out << text;
}
