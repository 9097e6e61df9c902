/*
 * Small file helpers that work on raw bytes and mostly report trouble through their result rather
 * than by throwing.
 */
#include "TestSupport/Files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace TestSupport {

std::string readFile(const fs::path& path) {
    // Binary mode keeps line endings untouched; if opening fails, nothing is copied and the result
    // is empty.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, std::string_view bytes) {
    // A parent that cannot be made leaves the write to fail as it would without it.
    std::error_code ignored;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ignored);
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const fs::path& path) {
    std::error_code ignored;
    // The link itself is examined, not its target.
    return fs::exists(fs::symlink_status(path, ignored));
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so sorting makes results comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace TestSupport
