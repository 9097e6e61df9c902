// Fuzz target of the simulation's mailslot messages: the input is one datagram as the harness (or any
// process of the user) may send it, taken apart as the reader does.
#include "FuzzTarget.h"

#include "simulation/MailslotMessage.h"

#include <cmath>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    const std::string_view text = MessageText(message);
    if (text.size() > message.size())
        __builtin_trap();
    if (IsEndMessage(message))
        return 0;
    for (const Sample& sample : SplitMessage(text))
        if (sample.name.size() > text.size())
            __builtin_trap();
    return 0;
}
