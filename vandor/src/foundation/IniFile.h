// The GUI's own settings files: sections "[name] " and lines "name = value, value", written by a writer
// and read back strictly in order by a reader. Values are typed by letters:
//   b  bool         written "1"/"0"; read true unless the field begins with "0"
//   i  int          written "%d"; read as a decimal number
//   I  int          read only; an empty or missing field leaves the output unchanged
//   s  text         written as one CSV field; read as one
//   S  text         read only; an empty or missing field leaves the output unchanged
//   t  time value   written "%Y/%m/%d-%H:%M:%S"; read as six numbers
//   x  unsigned     written "0x%X"; not read
// A line "<blank>" stands before every section but the first, and at the end of the file.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

struct IniFile_Write {
    std::string path;
    std::string text; // everything written so far; the file is replaced with it on close
    bool firstSection = true;
    bool open = false;
};

struct IniFile_Read {
    std::FILE* file = nullptr; // owned; closed by IniFile_Read_close
    std::string line;
    std::string path;
};

struct IniFile_Value {
    bool isText = false;
    long long integer = 0;
    std::string text;
};

template <class T> IniFile_Value IniFile_toValue(const T& value) {
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return IniFile_Value{false, static_cast<long long>(value), std::string()};
    else
        return IniFile_Value{true, 0, std::string(std::string_view(value))};
}

using IniFile_Out = std::variant<bool*, int*, std::string*, std::time_t*>;

// Writing. Opening reports FileX_Err_CannotWriteOpen when the file cannot be written; the file is
// replaced as a whole when the writer is closed. A text value with a line break reports
// IniFile_Err_BadFormat (the file stays as it was), since each value must stay on its line.
void IniFile_Write_open(IniFile_Write* writer, const std::string& path);
void IniFile_Write_setSection(IniFile_Write* writer, const std::string& name);
void IniFile_Write_putValues(IniFile_Write* writer, std::string_view name, std::string_view types,
                             const std::vector<IniFile_Value>& values);
template <class... Values>
void IniFile_Write_putAttr(IniFile_Write* writer, std::string_view name, std::string_view types,
                           const Values&... values) {
    IniFile_Write_putValues(writer, name, types, {IniFile_toValue(values)...});
}
// The attributes Application (s) and Version (i).
void IniFile_Write_putAppVersion(IniFile_Write* writer, const std::string& application, int version);
void IniFile_Write_close(IniFile_Write* writer);

// Reading. Every mismatch is reported; the file stays open, and closing it is the caller's matter.
void IniFile_Read_open(IniFile_Read* reader, const std::string& path);
// Positions the reader behind the next section, which must be `name`; after IniFile_NotFoundSection the
// reader stands where it stood.
void IniFile_Read_setSection(IniFile_Read* reader, const std::string& name);
long IniFile_Read_getValues(IniFile_Read* reader, std::string_view name, std::string_view types,
                            const std::vector<IniFile_Out>& outputs);
// Reads the next attribute line, which must be `name`, into the outputs (one per type letter); returns
// the file position of the line.
template <class... Outs>
long IniFile_Read_getAttr(IniFile_Read* reader, std::string_view name, std::string_view types,
                          Outs*... outputs) {
    return IniFile_Read_getValues(reader, name, types, {IniFile_Out(outputs)...});
}
void IniFile_Read_checkAppVersion(IniFile_Read* reader, const std::string& application, int minimum,
                                  int maximum);
void IniFile_Read_close(IniFile_Read* reader);
