// The stream buffer the model text is written through: it hands the text to the replacing file in large
// pieces, and a thread of its own makes the system calls, so writing the file overlaps formatting the
// rest of the model. No whole model is held in memory: at most a few pieces wait. The pieces written come
// back to be filled again, so the text never goes into fresh memory, and the model writer fills them in
// place.
#pragma once

#include "BackgroundWriter.h"
#include "writing/InPlaceStreamBuffer.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

class ReplacingFile;

class ModelFileBuffer : public InPlaceStreamBuffer {
public:
    explicit ModelFileBuffer(ReplacingFile& file);
    // Stops the writing thread; pieces not written by then are dropped (a failed or cancelled run).
    ~ModelFileBuffer() override;
    ModelFileBuffer(const ModelFileBuffer&) = delete;
    ModelFileBuffer& operator=(const ModelFileBuffer&) = delete;

    // Writes everything given so far and waits for it; false when any piece failed to reach the file.
    bool flushAll();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    void makeRoom(size_t count) override;

private:
    // Large enough that a write call costs little against the text it takes (the kernel's copy of 128 KiB
    // into the file cache is far dearer than the call); small, as the waiting pieces add to the memory the
    // run holds while it writes the model, which is measured against the model's size.
    static constexpr size_t PIECE = 1 << 17;
    // Pieces handed over and not written yet, at most.
    static constexpr size_t WAITING = 4;

    struct Piece {
        std::unique_ptr<char[]> text;
        size_t capacity = 0;
        size_t size = 0;
    };

    // Hands the filled part of the current piece to the writing thread and starts another.
    void handOver();
    // Starts filling `piece` from its beginning.
    void fill(Piece&& piece);
    // On the writing thread: writes the piece and keeps its memory for a later one.
    bool write(Piece& piece);

    ReplacingFile& file_; // not owned
    Piece piece_;

    std::mutex spareMutex_;
    std::vector<Piece> spare_; // written pieces, their memory reused for the next ones
    bool ok_ = true;
    // Last, so it is stopped before the pieces it hands back go away.
    BackgroundWriter<Piece> writer_;
};
