#include "IniFile.h"

#include "Errors.h"
#include "FileSystem.h"
#include "StrX.h"
#include "TextFile.h"
#include "TimeStamp.h"

namespace {

constexpr const char* sourceName = "inifile";

[[noreturn]] void reportCannotWrite(const std::string& path, int line) {
    Errors_printf(sourceName, line, FileX_Err_CannotWriteOpen, "FileX_Err_CannotWriteOpen",
                  "書きこみモードで open できません。%s", path.c_str());
}

// A value is one line of the file: a line break in it would make the rest of the file unreadable.
[[noreturn]] void reportLineBreak(std::string_view name, int line) {
    Errors_printf(sourceName, line, IniFile_Err_BadFormat, "IniFile_Err_BadFormat",
                  "値に改行があるので書けません (%.*s)", static_cast<int>(name.size()), name.data());
}

[[noreturn]] void reportBadValue(std::string_view name, char letter, int line) {
    Errors_printf(sourceName, line, Errors_Unofficial, "Errors_Unofficial", "error (%.*s: %c)",
                  static_cast<int>(name.size()), name.data(), letter);
}

} // namespace

void IniFile_Write_open(IniFile_Write* writer, const std::string& path) {
    std::string folder = StrX_getFolder(path);
    if ((!folder.empty() && !FileSystem::isFolder(folder)) || FileSystem::isFolder(path) ||
        FileSystem::isWriteProtected(path))
        reportCannotWrite(path, __LINE__);
    *writer = IniFile_Write{path, std::string(), true, true};
}

void IniFile_Write_setSection(IniFile_Write* writer, const std::string& name) {
    if (!writer->firstSection)
        writer->text += " \n";
    writer->text += "[" + name + "] \n";
    writer->firstSection = false;
}

void IniFile_Write_putValues(IniFile_Write* writer, std::string_view name, std::string_view types,
                             const std::vector<IniFile_Value>& values) {
    if (values.size() != types.size())
        reportBadValue(name, ' ', __LINE__);
    std::string line = std::string(name) + " = ";
    for (size_t i = 0; i < types.size(); ++i) {
        const IniFile_Value& value = values[i];
        char letter = types[i];
        if (i > 0)
            line += ", ";
        if (letter == 's' && value.isText) {
            if (value.text.find_first_of("\r\n") != std::string::npos)
                reportLineBreak(name, __LINE__);
            line += StrX_toCsvField(value.text);
        } else if (letter == 'b' && !value.isText) {
            line += value.integer ? "1" : "0";
        } else if (letter == 'i' && !value.isText) {
            line += std::to_string(static_cast<int>(value.integer));
        } else if (letter == 't' && !value.isText) {
            line += Time_toText(static_cast<std::time_t>(value.integer));
        } else if (letter == 'x' && !value.isText) {
            char hex[24];
            std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(value.integer));
            line += hex;
        } else {
            reportBadValue(name, letter, __LINE__);
        }
    }
    writer->text += line + "\n";
}

void IniFile_Write_putAppVersion(IniFile_Write* writer, const std::string& application, int version) {
    IniFile_Write_putAttr(writer, "Application", "s", application);
    IniFile_Write_putAttr(writer, "Version", "i", version);
}

void IniFile_Write_close(IniFile_Write* writer) {
    if (!writer->open)
        return;
    writer->open = false;
    writer->text += " \n";
    if (!TextFile::writeAtomically(writer->path, writer->text))
        reportCannotWrite(writer->path, __LINE__);
}
