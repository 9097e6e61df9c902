// A stack allocator for short-lived work buffers over one memory block owned by the caller.
#pragma once

#include <cstddef>

struct BigStack {
    char* base = nullptr;  // start of the block (not owned)
    size_t size = 0;       // block size in bytes
    char* top = nullptr;   // next free byte
    char* frame = nullptr; // start of the innermost open frame, null when none is open
};

// Each frame begins with one 4-byte word holding the offset of the previous frame.
inline constexpr size_t BigStack_frameWord = 4;

void BigStack_init(BigStack* stack, void* memory, size_t size);
// Opens a frame; reports BigStack_Full when the frame word does not fit.
void BigStack_push(BigStack* stack);
// Takes n bytes rounded up to a multiple of 4; reports BigStack_Full when they do not fit.
void* BigStack_alloc(BigStack* stack, size_t n);
// Closes the innermost frame, releasing everything allocated since the matching push.
void BigStack_pop(BigStack* stack);
