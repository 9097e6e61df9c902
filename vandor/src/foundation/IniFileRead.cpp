/*
 * Reads a settings file strictly forward: a call takes the next line that is not blank and
 * compares it with what the caller expects, instead of searching. Sections and attributes share
 * the reader's line buffer and file position, so calls have to follow the order in which the file
 * was written. Mismatches are thrown, and IniFile_Read_close is still needed afterwards.
 */
#include "IniFile.h"

#include "Errors.h"
#include "FileX.h"
#include "StrX.h"
#include "TimeStamp.h"

#include <cstdlib>

namespace {

constexpr const char* sourceName = "inifile";

// Reads one line without its line break (LF or CR LF); false at the end of the file.
bool readLine(IniFile_Read* reader) {
    reader->line.clear();
    int c = 0;
    // Tells an empty line from the end of the file; a last line without a line break still counts
    // as one.
    bool any = false;
    while ((c = std::fgetc(reader->file)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        reader->line += static_cast<char>(c);
    }
    if (!reader->line.empty() && reader->line.back() == '\r')
        reader->line.pop_back();
    return any;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    std::string x, y;
    StrX_cpyLower(x, a);
    StrX_cpyLower(y, b);
    return x == y;
}

[[noreturn]] void reportBadOutput(std::string_view name, int line) {
    Errors_printf(sourceName, line, Errors_Unofficial, "Errors_Unofficial", "error (%.*s)",
                  static_cast<int>(name.size()), name.data());
}

template <class T> T* outputOf(const IniFile_Out& output, std::string_view name) {
    if (T* const* pointer = std::get_if<T*>(&output))
        return *pointer;
    reportBadOutput(name, __LINE__);
}

} // namespace

void IniFile_Read_open(IniFile_Read* reader, const std::string& path) {
    // If the open throws, file keeps its earlier value, null in a fresh reader, so closing still
    // works. A reader already in use must be closed first, since its FILE pointer is overwritten.
    reader->path = path;
    // Binary mode keeps file positions exact; CR LF and LF line ends are both accepted.
    reader->file = FileX_open(path, "rb");
}

void IniFile_Read_setSection(IniFile_Read* reader, const std::string& name) {
    // Only a wrong name goes back to this position, so a caller can catch IniFile_NotFoundSection
    // and try another name when a section is optional. After a bad header the line stays consumed.
    long start = std::ftell(reader->file);
    for (;;) {
        if (!readLine(reader))
            Errors_printf(sourceName, __LINE__, FileX_Err_EOF, "FileX_Err_EOF",
                          "EOF in IniFile_Read_setSection %s [%s]", reader->path.c_str(), name.c_str());
        if (!StrX_trim(reader->line).empty())
            break;
    }
    const std::string& line = reader->line;
    size_t close = line.find(']');
    if (line[0] != '[' || close == std::string::npos)
        Errors_printf(sourceName, __LINE__, IniFile_Err_BadFormat, "IniFile_Err_BadFormat",
                      "フォーマットがおかしい in IniFile_Read_setSection %s [%s]", reader->path.c_str(),
                      name.c_str());
    if (!sameIgnoringCase(std::string_view(line).substr(1, close - 1), name)) {
        std::fseek(reader->file, start, SEEK_SET);
        Errors_printf(sourceName, __LINE__, IniFile_NotFoundSection, "IniFile_NotFoundSection",
                      "セクション名が期待したものと異なる %s [%s]", reader->path.c_str(), name.c_str());
    }
}

long IniFile_Read_getValues(IniFile_Read* reader, std::string_view name, std::string_view types,
                            const std::vector<IniFile_Out>& outputs) {
    if (outputs.size() != types.size())
        reportBadOutput(name, __LINE__);
    long position = 0;
    for (;;) {
        position = std::ftell(reader->file);
        if (!readLine(reader))
            Errors_printf(sourceName, __LINE__, IniFile_Err_FewAttr, "IniFile_Err_FewAttr", "属性が少ない");
        if (!reader->line.empty())
            break;
    }
    std::string_view line = reader->line;
    size_t start = line.find_first_not_of(" \t");
    line = line.substr(start == std::string_view::npos ? line.size() : start);
    // The character after the name must be a separator, so asking for "Ver" does not accept
    // "Version = 3". Unlike a wrong section, a wrong attribute line is not put back.
    bool nameMatches = line.size() > name.size() &&
                       std::string_view(" =:").find(line[name.size()]) != std::string_view::npos &&
                       sameIgnoringCase(line.substr(0, name.size()), name);
    if (!nameMatches) {
        std::string fileName(line.substr(0, line.find_first_of(" \t=:")));
        Errors_printf(sourceName, __LINE__, IniFile_Err_BadAttr, "IniFile_Err_BadAttr",
                      "属性名が異なる（アプリ=%.*s, ファイル=%s in %s）", static_cast<int>(name.size()),
                      name.data(), fileName.c_str(), reader->path.c_str());
    }
    // In "Version = 3", i goes from 7 over the blank to '=' at 8 and ends at 10, where the value
    // begins.
    size_t i = name.size();
    while (i < line.size() && line[i] == ' ')
        ++i;
    if (i < line.size() && (line[i] == '=' || line[i] == ':'))
        ++i;
    while (i < line.size() && line[i] == ' ')
        ++i;

    std::optional<std::string_view> rest = line.substr(i);
    std::string field;
    // Outputs are filled from left to right, so those before a failing letter are already changed.
    // outputOf runs even for a missing field, so a wrong pointer type is reported whatever the
    // line holds.
    for (size_t k = 0; k < types.size(); ++k) {
        char letter = types[k];
        bool present = rest.has_value();
        if (present)
            rest = StrX_readCsvField(field, *rest);
        else
            field.clear();
        // A missing field gives false, 0 or an empty text for b, i and s, but leaves the output of
        // I, S and t alone. For b an empty field is false too.
        switch (letter) {
        case 'b':
            *outputOf<bool>(outputs[k], name) = present && !field.empty() && field[0] != '0';
            break;
        case 'i':
            *outputOf<int>(outputs[k], name) = present ? StrX_atoi(field) : 0;
            break;
        case 'I':
            if (int* out = outputOf<int>(outputs[k], name); present && !field.empty())
                *out = StrX_atoi(field);
            break;
        case 's':
            *outputOf<std::string>(outputs[k], name) = present ? field : std::string();
            break;
        case 'S':
            if (std::string* out = outputOf<std::string>(outputs[k], name); present && !field.empty())
                *out = field;
            break;
        case 't':
            if (std::time_t* out = outputOf<std::time_t>(outputs[k], name); present)
                Time_fromText(out, field);
            break;
        default:
            reportBadOutput(name, __LINE__);
        }
    }
    return position;
}

// The reader must stand before the Application line, with Version next. The application name must
// match in exact case; both limits are inclusive, so 2 to 4 accepts 2 and 4.
void IniFile_Read_checkAppVersion(IniFile_Read* reader, const std::string& application, int minimum,
                                  int maximum) {
    std::string fileApplication;
    IniFile_Read_getAttr(reader, "Application", "s", &fileApplication);
    if (fileApplication != application)
        Errors_printf(sourceName, __LINE__, IniFile_Err_OtherApp, "IniFile_Err_OtherApp",
                      "アプリケーションが異なります （file:%s, app:%s）", fileApplication.c_str(),
                      application.c_str());
    int version = 0;
    IniFile_Read_getAttr(reader, "Version", "i", &version);
    if (version < minimum || version > maximum)
        Errors_printf(sourceName, __LINE__, IniFile_Err_OtherVer, "IniFile_Err_OtherVer",
                      "アプリが対応していない、新しいバージョンのファイルです （file:%d, app:%d～%d）",
                      version, minimum, maximum);
}

void IniFile_Read_close(IniFile_Read* reader) {
    if (reader->file)
        std::fclose(reader->file);
    // With file null, a second close does nothing.
    reader->file = nullptr;
}
