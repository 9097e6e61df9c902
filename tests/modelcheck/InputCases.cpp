#include "InputCases.h"

#include <algorithm>
#include <cstdint>

namespace {

// The values one slot walks through, without repeats, in the order they were found.
std::vector<CValue> poolOf(const InputSlot& slot, const std::set<long long>& constants, bool alone) {
    std::vector<CValue> pool;
    auto add = [&](CValue v) {
        v = convert(v, slot.type);
        if (std::find(pool.begin(), pool.end(), v) == pool.end())
            pool.push_back(v);
    };
    static const long long edges[] = {
        0,  1,  -1,  2,   -2,   3,   4,   5,   7,   8,    10,    16,    -10,   31,         32,
        50, 99, 100, 101, -100, 127, 128, 255, 256, 1000, -1000, 65535, 65536, 2147483647, -2147483647 - 1};
    for (long long e : edges)
        add(static_cast<CValue>(e));
    for (long long c : constants) {
        add(static_cast<CValue>(c) - 1);
        add(static_cast<CValue>(c));
        add(static_cast<CValue>(c) + 1);
        add(-static_cast<CValue>(c));
    }
    if (slot.type.floating)
        for (CValue f : {0.5L, -0.5L, 0.25L, 2.75L, -3.5L, 1e-3L, 1234.5L})
            add(f);
    if (slot.type.floating)
        for (long long c : constants) {
            add(static_cast<CValue>(c) - 0.5L);
            add(static_cast<CValue>(c) + 0.5L);
        }
    // A lone input gets a spread of further values too, so that every region of a decision is met.
    uint64_t state = 0x2545F4914F6CDD1DULL;
    for (int tries = 0; alone && pool.size() < SINGLE_INPUT_VALUES && tries < 10000; ++tries) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const uint64_t r = state >> 33;
        const long long span = tries % 3 == 0 ? 41 : tries % 3 == 1 ? 601 : 20001;
        add(static_cast<CValue>(static_cast<long long>(r % static_cast<uint64_t>(span)) - span / 2) +
            (slot.type.floating ? static_cast<CValue>(r % 4) * 0.25L : 0));
    }
    return pool;
}

} // namespace

std::vector<std::vector<CValue>> inputCases(const std::vector<InputSlot>& slots,
                                            const std::set<long long>& constants) {
    size_t varied = 0;
    for (const InputSlot& s : slots)
        varied += s.varied;
    std::vector<std::vector<CValue>> pools;
    for (const InputSlot& s : slots)
        pools.push_back(poolOf(s, constants, varied == 1 && s.varied));

    std::vector<std::vector<CValue>> cases;
    // The other slots of case k rotate through their pools at different paces, so pairs vary too.
    auto base = [&](size_t k) {
        std::vector<CValue> values;
        for (size_t t = 0; t < slots.size(); ++t) {
            const std::vector<CValue>& p = pools[t];
            values.push_back(p[(k * 7 + t * 13 + 1) % p.size()]);
        }
        return values;
    };
    for (size_t s = 0; s < slots.size(); ++s) {
        if (!slots[s].varied)
            continue;
        for (CValue v : pools[s]) {
            std::vector<CValue> values = base(cases.size());
            values[s] = v;
            cases.push_back(values);
        }
    }
    // Equal pairs: the values around the constants, and the small ones, in two varied slots at once.
    std::vector<CValue> shared = {0, 1, -1, 2};
    for (long long c : constants)
        if (shared.size() < 16)
            shared.push_back(static_cast<CValue>(c));
    for (size_t s = 0; s < slots.size(); ++s)
        for (size_t t = s + 1; t < slots.size(); ++t) {
            if (!slots[s].varied || !slots[t].varied || slots[s].type.floating != slots[t].type.floating)
                continue;
            for (CValue v : shared) {
                std::vector<CValue> values = base(cases.size());
                values[s] = convert(v, slots[s].type);
                values[t] = convert(v, slots[t].type);
                cases.push_back(values);
            }
        }
    // Functions without inputs run once; any function runs on at least 64 cases.
    while (cases.size() < (varied == 0 ? 1 : 64))
        cases.push_back(base(cases.size() * 3 + 5));
    return cases;
}
