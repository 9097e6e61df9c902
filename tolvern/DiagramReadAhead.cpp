/*
 * Runs a bounded producer and consumer over the path list. The worker thread takes a File from the
 * spare pool or makes one, fills it without holding the lock and queues it as ready; next returns
 * the previous File to the pool and hands out the oldest ready one. One mutex guards both lists
 * and the flags, and one condition variable wakes either side.
 */
#include "DiagramReadAhead.h"

#include "SvgReader.h"

#include <stdexcept>
#include <utility>

DiagramReadAhead::DiagramReadAhead(std::vector<std::string> paths, size_t inputFileLimit, bool trace)
    : paths_(std::move(paths)), inputFileLimit_(inputFileLimit), trace_(trace),
      reader_([this] { readAll(); }) {}

DiagramReadAhead::~DiagramReadAhead() {
    {
        // Set under the lock, so that the worker cannot test its wait condition, miss the flag and
        // then sleep through the notification.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    reader_.join();
}

void DiagramReadAhead::readAll() {
    try {
        SvgReader reader(trace_);
        for (const std::string& path : paths_) {
            std::unique_ptr<File> file;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                readerWaiting_ = true;
                // At most eight File objects are made, counting the one the taker holds; after
                // that the worker waits for a returned one.
                changed_.wait(lock, [this] { return stopping_ || !spare_.empty() || made_ < AHEAD; });
                readerWaiting_ = false;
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
            InputFile::Result input = InputFile::read(path, inputFileLimit_);
            file->status = input.status;
            if (input.status == InputFile::Status::Read)
                reader.parse(input.text, file->parsed);
            std::lock_guard<std::mutex> lock(mutex_);
            ready_.push_back(std::move(file));
            // A wake-up is a system call: only for a taker that waits.
            if (takerWaiting_)
                changed_.notify_all();
        }
    } catch (...) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            failure_ = std::current_exception();
        }
        changed_.notify_all();
    }
}

DiagramReadAhead::File& DiagramReadAhead::next() {
    if (handedOut_ == paths_.size())
        throw std::logic_error("every diagram file was handed out");
    ++handedOut_;
    std::unique_lock<std::mutex> lock(mutex_);
    if (taken_) {
        // Waiting for four spares cannot stall both sides: the taker sleeps only when ready_ is
        // empty, and with the worker waiting too, all eight files then lie in spare_.
        spare_.push_back(std::move(taken_));
        // The reader is woken for several files at once: a wake-up is a system call and a switch.
        if (readerWaiting_ && spare_.size() >= AHEAD / 2)
            changed_.notify_all();
    }
    takerWaiting_ = true;
    changed_.wait(lock, [this] { return !ready_.empty() || failure_; });
    takerWaiting_ = false;
    // Files finished before the failure are handed out first; only then is it rethrown.
    if (ready_.empty())
        std::rethrow_exception(failure_);
    taken_ = std::move(ready_.front());
    ready_.pop_front();
    return *taken_;
}
