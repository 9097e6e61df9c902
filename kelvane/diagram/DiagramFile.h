// One diagram file being written: created (or emptied) when the object is made, so its name is taken on
// disk while the document is drawn, and filled with the whole document in one write, through the same
// descriptor. One open per diagram: a file created and then opened again to be truncated costs the
// file system far more than the write itself.
#pragma once

#include <string>
#include <string_view>

class DiagramWriter;

class DiagramFile {
public:
    explicit DiagramFile(const std::string& path);
    ~DiagramFile();
    DiagramFile(const DiagramFile&) = delete;
    DiagramFile& operator=(const DiagramFile&) = delete;

    // Whether the file could be created.
    bool isOpen() const { return fd_ >= 0; }
    // Writes the text and closes the file; false when the file is not open or not written completely.
    bool write(std::string_view text);
    // Hands the file and its text to `writer`, which writes and closes it later (and names the file if
    // that fails); without a writer, as write. False when the file is not open (or, written at once, not
    // written completely).
    bool write(std::string text, DiagramWriter* writer);

private:
    int fd_;
    std::string path_;
};
