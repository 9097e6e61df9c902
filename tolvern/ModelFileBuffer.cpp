/*
 * Takes characters from an output stream and writes them to the file on a thread of its own.
 * Filled pieces pass through a queue of limited length to that thread, which gives their memory
 * back for reuse. One mutex guards the queue, the spare pieces and the flags, and one condition
 * variable wakes both sides. Call flushAll() before destruction: the destructor neither hands over
 * the current piece nor waits for queued ones.
 */
#include "ModelFileBuffer.h"

#include "ReplacingFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

ModelFileBuffer::ModelFileBuffer(ReplacingFile& file) : file_(file) {
    piece_.text = std::make_unique_for_overwrite<char[]>(PIECE);
    setp(piece_.text.get(), piece_.text.get() + PIECE);
    writer_ = std::thread([this] { writeAll(); });
}

ModelFileBuffer::~ModelFileBuffer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

void ModelFileBuffer::handOver() {
    const size_t filled = static_cast<size_t>(pptr() - pbase());
    if (filled == 0)
        return;
    Piece next;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // A full queue holds the producer back here, so a slow file cannot make the memory in use
        // grow without limit.
        changed_.wait(lock, [this] { return waiting_.size() < WAITING; });
        piece_.size = filled;
        waiting_.push_back(std::move(piece_));
        if (!spare_.empty()) {
            next = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    changed_.notify_all();
    if (!next.text)
        next.text = std::make_unique_for_overwrite<char[]>(PIECE);
    piece_ = std::move(next);
    setp(piece_.text.get(), piece_.text.get() + PIECE);
}

ModelFileBuffer::int_type ModelFileBuffer::overflow(int_type c) {
    handOver();
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

std::streamsize ModelFileBuffer::xsputn(const char* text, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        if (pptr() == epptr())
            handOver();
        const std::streamsize room = std::min<std::streamsize>(epptr() - pptr(), count - done);
        std::memcpy(pptr(), text + done, static_cast<size_t>(room));
        pbump(static_cast<int>(room));
        done += room;
    }
    return done;
}

void ModelFileBuffer::writeAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_)
            return;
        Piece piece = std::move(waiting_.front());
        waiting_.pop_front();
        // Set while the piece is out of the queue and the lock is released, so that flushAll()
        // does not take an empty queue for finished work.
        writing_ = true;
        lock.unlock();
        const bool written = file_.write(std::string_view(piece.text.get(), piece.size));
        lock.lock();
        writing_ = false;
        // One failed write keeps the result false from then on, though later pieces are still
        // tried.
        ok_ = ok_ && written;
        spare_.push_back(std::move(piece));
        changed_.notify_all();
    }
}

bool ModelFileBuffer::flushAll() {
    handOver();
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
    return ok_;
}
