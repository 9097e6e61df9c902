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

DiagramWriter::~DiagramWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void DiagramWriter::write(int fd, std::string text) {
    std::unique_lock<std::mutex> lock(mutex_);
    written_.wait(lock, [this] { return queuedBytes_ < maxQueuedBytes; });
    queuedBytes_ += text.capacity();
    queue_.push_back({fd, std::move(text)});
    if (!thread_.joinable())
        thread_ = std::thread(&DiagramWriter::writeQueued, this);
    lock.unlock();
    queued_.notify_one();
}

bool DiagramWriter::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    written_.wait(lock, [this] { return queue_.empty() && !writing_; });
    return !std::exchange(failed_, false);
}

void DiagramWriter::writeQueued() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return !queue_.empty() || stopping_; });
        if (queue_.empty())
            return;
        Diagram diagram = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        bool ok = writeAndClose(diagram.fd, diagram.text);
        size_t size = diagram.text.capacity();
        diagram.text = {};
        lock.lock();
        writing_ = false;
        queuedBytes_ -= size;
        failed_ = failed_ || !ok;
        written_.notify_all();
    }
}
