// A stream buffer that a writer may put text into in place: it asks for room at the put position, puts
// its characters there and moves the position past them. The model file's hundreds of megabytes then go
// into the buffer's own memory once, instead of being made in a text of the writer's and copied over.
#pragma once

#include <climits>
#include <cstddef>
#include <streambuf>

class InPlaceStreamBuffer : public std::streambuf {
public:
    struct Room {
        char* begin;
        char* end;
    };

    // More than `count` characters of room from the put position on; what was put before may be handed
    // on to make it.
    Room room(size_t count) {
        if (static_cast<size_t>(epptr() - pptr()) <= count)
            makeRoom(count);
        return {pptr(), epptr()};
    }
    // Moves the put position to `end`, past the characters put into the room.
    void advance(char* end) {
        for (ptrdiff_t step = end - pptr(); step > 0; step = end - pptr())
            pbump(static_cast<int>(step < INT_MAX ? step : INT_MAX));
    }

protected:
    // Makes the room: more than `count` characters free at the put position.
    virtual void makeRoom(size_t count) = 0;
};
