#include "diagram/DiagramWriter.h"

#include "TextFile.h"

#include <unistd.h>
#include <utility>

namespace {

// Beyond this many bytes of diagrams waiting, the drawing waits for the writer.
constexpr size_t maxQueuedBytes = 4u << 20;

} // namespace

bool writeAndClose(int fd, std::string_view text) {
    bool ok = TextFile::writeAll(fd, text);
    return ::close(fd) == 0 && ok;
}

DiagramWriter::DiagramWriter()
    : writer_([](Diagram& diagram) { return writeAndClose(diagram.fd, diagram.text); }, maxQueuedBytes) {}

void DiagramWriter::write(int fd, std::string text) {
    size_t bytes = text.capacity();
    writer_.hand({fd, std::move(text)}, bytes);
}
