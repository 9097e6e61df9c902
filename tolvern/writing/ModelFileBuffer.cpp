/*
 * Collects the model text in one memory piece at a time and passes full pieces to a writing
 * thread. handOver gives the current piece away and continues in a spare one; write, on the other
 * thread, puts the memory into spare_ under spareMutex_. A run that wants its file complete has to
 * call flushAll before destruction.
 */
#include "writing/ModelFileBuffer.h"

#include "ReplacingFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

ModelFileBuffer::ModelFileBuffer(ReplacingFile& file)
    : file_(file), writer_([this](Piece& piece) { return write(piece); }, (WAITING + 1) * PIECE) {
    fill({std::make_unique_for_overwrite<char[]>(PIECE), PIECE, 0});
}

void ModelFileBuffer::fill(Piece&& piece) {
    piece_ = std::move(piece);
    piece_.size = 0;
    setp(piece_.text.get(), piece_.text.get() + piece_.capacity);
}

ModelFileBuffer::~ModelFileBuffer() {
    writer_.dropWaiting();
}

void ModelFileBuffer::handOver() {
    const size_t filled = static_cast<size_t>(pptr() - pbase());
    if (filled == 0)
        return;
    piece_.size = filled;
    // The whole capacity is charged against the bound of 5 * 131072 = 655360 bytes, however little
    // of the piece is filled.
    const size_t capacity = piece_.capacity;
    // The bound counts the one being written besides those waiting.
    writer_.hand(std::move(piece_), capacity);
    Piece next;
    {
        std::lock_guard<std::mutex> lock(spareMutex_);
        if (!spare_.empty()) {
            next = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    if (!next.text)
        next = {std::make_unique_for_overwrite<char[]>(PIECE), PIECE, 0};
    fill(std::move(next));
}

void ModelFileBuffer::makeRoom(size_t count) {
    handOver();
    // A text longer than a piece (one long value) gets a piece of its own size, reused as any other.
    if (static_cast<size_t>(epptr() - pptr()) <= count)
        fill({std::make_unique_for_overwrite<char[]>(count + 1), count + 1, 0});
}

// The piece handed over leaves an empty one behind, so this sputc finds room and doesn't come back
// here.
ModelFileBuffer::int_type ModelFileBuffer::overflow(int_type c) {
    handOver();
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

// 300000 characters into an empty piece are copied as 131072, 131072 and 37856.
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

bool ModelFileBuffer::write(Piece& piece) {
    const bool written = file_.write(std::string_view(piece.text.get(), piece.size));
    std::lock_guard<std::mutex> lock(spareMutex_);
    spare_.push_back(std::move(piece));
    return written;
}

bool ModelFileBuffer::flushAll() {
    handOver();
    // The wait stands before ok_ so that it happens even after an earlier failure, which stays
    // remembered.
    ok_ = writer_.waitAllWritten() && ok_;
    return ok_;
}
