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
    : writer_(
          [this](Diagram& diagram) {
              if (writeAndClose(diagram.fd, diagram.text))
                  return true;
              std::lock_guard<std::mutex> lock(failureMutex_);
              if (firstFailure_.empty())
                  firstFailure_ = diagram.path;
              return false;
          },
          maxQueuedBytes) {}

void DiagramWriter::write(int fd, std::string text, std::string path) {
    size_t bytes = text.capacity();
    writer_.hand({fd, std::move(text), std::move(path)}, bytes);
}

std::string DiagramWriter::firstFailure() const {
    std::lock_guard<std::mutex> lock(failureMutex_);
    return firstFailure_;
}
