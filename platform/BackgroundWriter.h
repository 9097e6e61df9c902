// Makes a program's output writes on a thread of its own, so the program prepares the next text while the
// kernel takes the last one: both the analyser's diagram files and the converter's model file spend much
// of a run in write and close calls.
// Items are written one after another in the order handed over. The items waiting are bounded by their
// size, so a slow disk does not pile the output up in memory: handing over waits while the bound is
// reached, until the writer has brought the items waiting down to half of it. Waiting for room for one
// item at a time, the two threads woke each other twice an item. A failed write is kept until the next
// wait for the writer reports it.
// A writer of many small items wakes its thread for a batch of them rather than for each: every wake-up
// and every wait of the thread is a system call, as dear as writing a small file.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

template <typename Item> class BackgroundWriter {
public:
    // `write` runs on the writing thread, once per item; false when the item did not reach its file.
    // `maxPendingBytes` bounds the items handed over and not yet written, the one being written included.
    // The thread is woken once `batchItems` items wait, or half the bound's bytes, or the handing side
    // waits for it; it then writes until none is left.
    BackgroundWriter(std::function<bool(Item&)> write, size_t maxPendingBytes, size_t batchItems = 1)
        : write_(std::move(write)), maxPendingBytes_(maxPendingBytes), batchItems_(batchItems) {}
    // Writes what is still waiting (unless dropped before) and stops the thread.
    ~BackgroundWriter() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            woken_ = true;
        }
        queued_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues `item`, which counts `bytes` against the bound. The thread starts with the first item, so a
    // run with nothing to write starts none.
    void hand(Item item, size_t bytes) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (pendingBytes_ >= maxPendingBytes_) {
            wake();
            ++waitingForRoom_;
            written_.wait(lock, [this] { return roomMade(); });
            --waitingForRoom_;
        }
        pendingBytes_ += bytes;
        queue_.push_back({std::move(item), bytes});
        if (!thread_.joinable())
            thread_ = std::thread(&BackgroundWriter::writeQueued, this);
        if (queue_.size() >= batchItems_ || pendingBytes_ >= maxPendingBytes_ / 2)
            wake();
    }

    // Waits until every item handed over so far is written. False when one of them, since the last wait,
    // could not be written.
    bool waitAllWritten() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!queue_.empty())
            wake();
        written_.wait(lock, [this] { return queue_.empty() && !writing_; });
        return !std::exchange(failed_, false);
    }

    // Forgets the items not yet taken by the thread: for a run that stops half-way and throws its output
    // away.
    void dropWaiting() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Pending& pending : queue_)
            pendingBytes_ -= pending.bytes;
        queue_.clear();
        // With nothing left to write, the thread waits to be woken by the next batch (one holding an item
        // goes back to waiting once it is written).
        woken_ = writing_;
        written_.notify_all();
    }

private:
    struct Pending {
        Item item;
        size_t bytes;
    };

    // Whether a hand-over waiting for room may go on: the items waiting are down to half the bound.
    bool roomMade() const { return pendingBytes_ <= maxPendingBytes_ / 2; }

    // Has the thread write what waits; called with the lock held. A thread already woken is not woken
    // again: it writes until the queue is empty.
    void wake() {
        if (woken_)
            return;
        woken_ = true;
        queued_.notify_one();
    }

    void writeQueued() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            queued_.wait(lock, [this] { return woken_ && (!queue_.empty() || stopping_); });
            if (queue_.empty())
                return;
            Pending pending = std::move(queue_.front());
            queue_.pop_front();
            writing_ = true;
            lock.unlock();
            bool ok = write_(pending.item);
            // The item goes away outside the lock: freeing a large text takes a while.
            pending.item = Item{};
            lock.lock();
            writing_ = false;
            pendingBytes_ -= pending.bytes;
            failed_ = failed_ || !ok;
            if (queue_.empty())
                woken_ = stopping_;
            // Waking the waiting side is a system call: only once everything is written or room is made.
            if (queue_.empty() || (waitingForRoom_ > 0 && roomMade()))
                written_.notify_all();
        }
    }

    const std::function<bool(Item&)> write_;
    const size_t maxPendingBytes_;
    const size_t batchItems_;

    std::mutex mutex_;
    std::condition_variable queued_;  // an item was handed over, or the writer is to stop
    std::condition_variable written_; // an item was written, or waiting ones were dropped
    std::deque<Pending> queue_;
    size_t pendingBytes_ = 0;
    bool writing_ = false; // the thread holds an item taken from the queue
    int waitingForRoom_ = 0; // hand-overs waiting for the items waiting to come down
    bool woken_ = false;   // the thread is to write until the queue is empty
    bool stopping_ = false;
    bool failed_ = false;
    std::thread thread_;
};
