/*
 * Wraps file access so that a failed open, read, write or file conversion becomes an Errors_printf
 * report and thus an Except3_Error. File conversions run through convertFile: read the source
 * whole, convert it in memory, then write. A UTF-8 output is a pair of calls sharing one
 * FileX_TempOut: begin creates the temporary file, the caller fills it, and end converts it into
 * the target.
 */
#include "FileX.h"

#include "CodePage.h"
#include "Errors.h"
#include "Except3.h"
#include "FileSystem.h"
#include "StrX.h"
#include "TextFile.h"

namespace {

constexpr const char* sourceName = "filex";
constexpr const char* tempPrefix = "unitmp";

// A missing folder gets its own message, but both cases carry the same code, so a catch cannot
// tell them apart by code().
[[noreturn]] void reportCannotWrite(const std::string& path, int line) {
    std::string folder = StrX_getFolder(path);
    if (!folder.empty() && !FileX_isFolder(folder))
        Errors_printf(sourceName, line, FileX_Err_CannotWriteOpen, "FileX_Err_CannotWriteOpen",
                      "ファイルを格納するフォルダが無いので、ファイル \"%s\" が書きこめません", path.c_str());
    Errors_printf(sourceName, line, FileX_Err_CannotWriteOpen, "FileX_Err_CannotWriteOpen",
                  "ファイル \"%s\" が書きこめません(読み込み専用属性が付いているか、フォルダです）",
                  path.c_str());
}

[[noreturn]] void reportCannotRead(const std::string& path, int line) {
    Errors_printf(sourceName, line, FileX_Err_CannotReadOpen, "FileX_Err_CannotReadOpen",
                  "ファイル \"%s\" が見つかりません\nカレント＝%s", path.c_str(),
                  FileSystem::currentFolder().c_str());
}

std::string readWhole(const std::string& path) {
    std::optional<std::string> text = TextFile::read(path);
    if (!text)
        reportCannotRead(path, __LINE__);
    return *text;
}

std::string convertOrReport(std::string_view text, const std::string& from, const std::string& to,
                            const std::string& srcPath) {
    std::optional<std::string> converted = CodePage::convert(text, from, to);
    if (!converted)
        Errors_printf(sourceName, __LINE__, FileX_Err_CannotConvert, "FileX_Err_CannotConvert",
                      "ファイル \"%s\" の文字コードを %s から %s に変換できません", srcPath.c_str(),
                      from.c_str(), to.c_str());
    return *converted;
}

enum class Write { ReplaceAtomically, IntoOwnTempFile };

// For a replacement, a read-only target or a folder is reported before writeAtomically runs, since
// || stops at the first true test.
void writeWhole(const std::string& path, std::string_view text, Write how) {
    if (how == Write::IntoOwnTempFile) {
        // The file was created exclusively with mode 0600; it is filled in place to keep both.
        if (!TextFile::write(path, text, TextFile::Mode::Truncate, true))
            reportCannotWrite(path, __LINE__);
        return;
    }
    // A reader sees the old file or the whole new one, never a half-written one.
    if (FileSystem::isWriteProtected(path) || FileSystem::isFolder(path) ||
        !TextFile::writeAtomically(path, text))
        reportCannotWrite(path, __LINE__);
}

// The whole text is converted at once, so no multibyte character is ever split, and nothing is written
// unless all of it converted.
void convertFile(const std::string& dstPath, const std::string& srcPath, const std::string& from,
                 const std::string& to, Write how) {
    std::string text = readWhole(srcPath);
    writeWhole(dstPath, convertOrReport(text, from, to, srcPath), how);
}

} // namespace

std::FILE* FileX_open(const std::string& path, const char* mode) {
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (file)
        return file;
    if (std::string_view(mode).find('w') == std::string_view::npos)
        reportCannotRead(path, __LINE__);
    reportCannotWrite(path, __LINE__);
}

bool FileX_exists(const std::string& path) {
    if (path.find("..") != std::string::npos) {
        std::string resolved;
        try {
            // Absolute paths are resolved too: "/a/../b" names /b.
            resolved = StrX_toFullPathByCurrent(path);
            StrX_resolveDotDirs(resolved);
        } catch (const Except3_Error& e) {
            // Only StrX_Err_NoMoreParentDir means absent. Returning from here destroys the
            // exception and so marks the error as handled, while other errors go on to the caller.
            if (e.code() != StrX_Err_NoMoreParentDir)
                throw;
            return false;
        }
        if (resolved.find("..") != std::string::npos)
            return false;
    }
    // The resolved form only decides whether the dots lead anywhere; the lookup itself uses the
    // path as given.
    return FileSystem::exists(path);
}

bool FileX_isFolder(const std::string& path) {
    // At most one '/' and then one '\' are cut: "dir/" becomes "dir", but "dir//" becomes "dir/".
    // An empty path gives false.
    std::string copy = path;
    if (!copy.empty() && copy.back() == '/')
        copy.pop_back();
    if (!copy.empty() && copy.back() == '\\')
        copy.pop_back();
    // "/" lost its only character: the root folder.
    if (copy.empty())
        return !path.empty();
    return FileSystem::isFolder(copy);
}

std::string FileX_makeTempName(const std::string& prefix) {
    std::string folder = FileSystem::tempFolder();
    std::optional<std::string> name = FileSystem::createTempFile(folder, prefix);
    if (!name)
        reportCannotWrite(folder + "/" + prefix, __LINE__);
    return *name;
}

// Nothing is created here, so the name is not reserved: a second call before the caller creates
// the file can return the same one. With a1.txt and a2.txt present, prefix "a" and ext "txt" give
// a3.txt.
std::string FileX_makeUniqueName(const std::string& folder, const std::string& prefix,
                                 const std::string& ext) {
    std::string base = folder.empty() || !FileX_isFolder(folder) ? FileSystem::tempFolder() : folder;
    if (base.back() != '/' && base.back() != '\\')
        base += '/';
    for (int n = 1;; ++n) {
        std::string name = base + prefix + std::to_string(n) + "." + ext;
        if (!FileX_exists(name))
            return name;
    }
}

void FileX_setReadOnly(const std::string& path, bool readOnly) {
    if (!FileSystem::setReadOnly(path, readOnly))
        Errors_printf(sourceName, __LINE__, Errors_Unofficial, "Errors_Unofficial", "error");
}

// The caller owns the returned file and removes it with FileX_removeTemp. On failure no name gets
// out, so the file is deleted here before the same error is passed on.
std::string FileX_makeAnsiTempOfUtf8(const std::string& utf8Path) {
    std::string tempPath = FileX_makeTempName(tempPrefix);
    try {
        convertFile(tempPath, utf8Path, "UTF-8", CodePage::ansiCharset(), Write::IntoOwnTempFile);
    } catch (const Except3_Error&) {
        FileX_removeTemp(tempPath);
        throw;
    }
    return tempPath;
}

// An empty path is ignored, so clean-up may run for a name that was never set.
void FileX_removeTemp(const std::string& path) {
    if (!path.empty())
        FileSystem::removeFile(path);
}

// The returned reference points into tempOut, which must outlive its use. The target is not
// touched before FileX_endUtf8Out; a caller that gives up instead has to remove tempPath itself.
const std::string& FileX_beginUtf8Out(FileX_TempOut* tempOut, const std::string& targetPath) {
    tempOut->path = targetPath;
    tempOut->tempPath = FileX_makeTempName(tempPrefix);
    return tempOut->tempPath;
}

// Call it once per begin, after closing the temporary file, because text still in the writer's
// buffer would be missed. Both ways out remove the temporary file but leave the paths set.
void FileX_endUtf8Out(FileX_TempOut* tempOut) {
    try {
        FileX_copyAnsiToUtf8(tempOut->path, tempOut->tempPath);
    } catch (const Except3_Error&) {
        FileX_removeTemp(tempOut->tempPath);
        throw;
    }
    FileX_removeTemp(tempOut->tempPath);
}

void FileX_copyConverted(const std::string& dstPath, const std::string& srcPath,
                         const std::string& fromCharset, const std::string& toCharset) {
    convertFile(dstPath, srcPath, fromCharset, toCharset, Write::ReplaceAtomically);
}

void FileX_copyUtf8ToAnsi(const std::string& dstPath, const std::string& srcPath) {
    FileX_copyConverted(dstPath, srcPath, "UTF-8", CodePage::ansiCharset());
}

void FileX_copyAnsiToUtf8(const std::string& dstPath, const std::string& srcPath) {
    FileX_copyConverted(dstPath, srcPath, CodePage::ansiCharset(), "UTF-8");
}

// No value stands for both an empty text and a failed conversion; a caller that needs the
// difference tests the text first.
std::optional<std::string> FileX_utf8ToAnsi(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    return CodePage::utf8ToAnsi(text);
}

std::optional<std::string> FileX_ansiToUtf8(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    return CodePage::ansiToUtf8(text);
}
