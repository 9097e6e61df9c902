/*
 * Runs a reading thread, readAll, against one taker calling next, with mutex_ guarding the queue,
 * counters and flags they share. The reader reuses a File from spare_ or makes one, fills it
 * outside the lock and appends it to ready_. The taker moves the front one to taken_ and, on its
 * following call, gives it back to spare_ or frees it.
 */
#include "reading/DiagramReadAhead.h"

#include "reading/SvgReader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

DiagramReadAhead::DiagramReadAhead(std::vector<std::string> paths, size_t inputFileLimit, bool trace)
    : DiagramReadAhead(std::move(paths), inputFileLimit, trace, Window{}) {}

// At least one file is allowed: with zero the reader could never start and next would divide by
// zero.
DiagramReadAhead::DiagramReadAhead(std::vector<std::string> paths, size_t inputFileLimit, bool trace,
                                   Window window)
    : paths_(std::move(paths)), inputFileLimit_(inputFileLimit),
      trace_(trace), window_{std::max<size_t>(window.files, 1), window.bytes},
      reader_([this] { readAll(); }) {}

DiagramReadAhead::~DiagramReadAhead() {
    {
        // Set under the lock, so the reader cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    readerWakes_.notify_one();
    reader_.join();
}

// With nothing ready the byte limit is ignored, so a file larger than the whole window is still
// read instead of leaving both threads waiting.
bool DiagramReadAhead::readerMayRead() const {
    return stopping_ ||
           ((!spare_.empty() || made_ < window_.files) && (ready_.empty() || readyBytes_ < window_.bytes));
}

bool DiagramReadAhead::roomForHalfAWindow() const {
    return readerMayRead() && spare_.size() + (window_.files - made_) >= window_.files / 2 &&
           readyBytes_ <= window_.bytes / 2;
}

void DiagramReadAhead::readAll() {
    try {
        SvgReader reader(trace_);
        for (const std::string& path : paths_) {
            std::unique_ptr<File> file;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                if (!readerMayRead()) {
                    // The taker may wait for more files than the window lets in: it takes what there is.
                    if (takerWants_ > 0)
                        takerWakes_.notify_one();
                    // The lock is held until the wait releases it, so a woken taker finds this
                    // flag set.
                    readerWaiting_ = true;
                    readerWakes_.wait(lock, [this] { return readerMayRead(); });
                    readerWaiting_ = false;
                }
                if (stopping_)
                    return;
                if (spare_.empty()) {
                    ++made_;
                } else {
                    file = std::move(spare_.back());
                    spare_.pop_back();
                }
            }
            if (!file)
                file = std::make_unique<File>();
            // Read straight into the buffer the parse keeps, which the file before left room in.
            file->status = InputFile::readInto(path, inputFileLimit_, file->parsed.text());
            if (file->status == InputFile::Status::Read)
                reader.parse(file->parsed);
            // Kept with the file so that next subtracts exactly what was added.
            file->bytes = file->parsed.footprint();
            std::lock_guard<std::mutex> lock(mutex_);
            readyBytes_ += file->bytes;
            ready_.push_back(std::move(file));
            if (takerWants_ > 0 && ready_.size() >= takerWants_)
                takerWakes_.notify_one();
        }
    } catch (...) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Files read before the failure are still handed out; next rethrows once ready_ is empty.
        failure_ = std::current_exception();
        takerWakes_.notify_one();
    }
}

DiagramReadAhead::File& DiagramReadAhead::next() {
    if (handedOut_ == paths_.size())
        throw std::logic_error("every diagram file was handed out");
    const size_t remaining = paths_.size() - handedOut_;
    ++handedOut_;
    std::unique_lock<std::mutex> lock(mutex_);
    if (taken_) {
        // With the default window the share is 1 MiB; a larger file is freed, and lowering made_
        // lets the reader make another.
        if (taken_->parsed.footprint() > window_.bytes / window_.files)
            --made_;
        else
            spare_.push_back(std::move(taken_));
        taken_.reset();
    }
    if (ready_.empty() && !failure_) {
        // Woken once for a batch of files, or for what the reader could read before its window filled.
        takerWants_ = std::min(std::max<size_t>(window_.files / 2, 1), remaining);
        // With a window of one file, the reader gets room only when that file is given back above.
        if (readerWaiting_ && readerMayRead())
            readerWakes_.notify_one();
        takerWakes_.wait(lock, [this] {
            return ready_.size() >= takerWants_ || (readerWaiting_ && !ready_.empty()) || failure_;
        });
        takerWants_ = 0;
    }
    if (ready_.empty())
        std::rethrow_exception(failure_);
    taken_ = std::move(ready_.front());
    ready_.pop_front();
    readyBytes_ -= taken_->bytes;
    if (readerWaiting_ && roomForHalfAWindow())
        readerWakes_.notify_one();
    return *taken_;
}
