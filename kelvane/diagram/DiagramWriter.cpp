#include "diagram/DiagramWriter.h"

#include "TextFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

// Beyond this many bytes of diagrams waiting, the drawing waits for the writer.
constexpr size_t maxQueuedBytes = 4u << 20;
// The writer is woken for this many diagrams at a time: most diagrams are a few kilobytes, and waking the
// writer for each cost two system calls a diagram.
constexpr size_t diagramsPerWakeUp = 32;

} // namespace

bool writeDiagram(const std::string& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = TextFile::writeAll(fd, text);
    return ::close(fd) == 0 && ok;
}

DiagramWriter::DiagramWriter()
    : writer_(
          [this](Diagram& diagram) {
              if (writeDiagram(diagram.path, diagram.text.view()))
                  return true;
              std::lock_guard<std::mutex> lock(failureMutex_);
              if (firstFailure_.empty())
                  firstFailure_ = diagram.path;
              return false;
          },
          maxQueuedBytes, diagramsPerWakeUp) {}

void DiagramWriter::write(std::string path, DiagramText text) {
    size_t bytes = text.capacity() + path.capacity();
    writer_.hand({std::move(path), std::move(text)}, bytes);
}

std::string DiagramWriter::firstFailure() const {
    std::lock_guard<std::mutex> lock(failureMutex_);
    return firstFailure_;
}
