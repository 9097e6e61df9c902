/*
 * Hands out work memory from one block by moving top upwards and releases it by moving top back.
 * Each push stores the offset of the enclosing frame at top, so the open frames form a chain that
 * pop follows outwards. Frames must therefore be closed in the reverse order of opening.
 */
#include "BigStack.h"

#include "Errors.h"

#include <cstdint>
#include <cstring>

namespace {

// Offset 0 cannot mean "none", since it is a real frame opened on an empty stack.
constexpr uint32_t noFrame = UINT32_MAX;

[[noreturn]] void reportFull(const BigStack* stack, size_t request, int line) {
    size_t used = static_cast<size_t>(stack->top - stack->base);
    Errors_printf("bigstack", line, BigStack_Full, "BigStack_Full",
                  "BigStack 不足です (usable=%d, request=%d)", static_cast<int>(stack->size - used),
                  static_cast<int>(request));
}

} // namespace

void BigStack_init(BigStack* stack, void* memory, size_t size) {
    stack->base = stack->top = static_cast<char*>(memory);
    stack->size = size;
    stack->frame = nullptr;
}

void BigStack_push(BigStack* stack) {
    size_t used = static_cast<size_t>(stack->top - stack->base);
    // Checked before anything is written, so a failed push leaves the stack unchanged.
    if (used + BigStack_frameWord > stack->size)
        reportFull(stack, BigStack_frameWord, __LINE__);
    uint32_t previous = stack->frame ? static_cast<uint32_t>(stack->frame - stack->base) : noFrame;
    std::memcpy(stack->top, &previous, sizeof previous);
    stack->frame = stack->top;
    stack->top += BigStack_frameWord;
}

void* BigStack_alloc(BigStack* stack, size_t n) {
    // Rounds up to a multiple of 4: 5 becomes 8, 8 stays 8. A request for 0 bytes returns top
    // without moving it.
    size_t rounded = (n + 3) & ~static_cast<size_t>(3);
    size_t used = static_cast<size_t>(stack->top - stack->base);
    if (used + rounded > stack->size)
        reportFull(stack, rounded, __LINE__);
    char* block = stack->top;
    stack->top += rounded;
    return block;
}

void BigStack_pop(BigStack* stack) {
    // Without an open frame nothing is released, including blocks allocated outside any frame.
    if (stack->frame == nullptr)
        return;
    uint32_t previous = 0;
    std::memcpy(&previous, stack->frame, sizeof previous);
    // The frame word itself is released together with the blocks above it.
    stack->top = stack->frame;
    stack->frame = previous == noFrame ? nullptr : stack->base + previous;
}
