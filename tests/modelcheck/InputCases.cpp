#include "InputCases.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// The values one slot walks through, without repeats, in the order they were found.
std::vector<CValue> poolOf(const CType& type, const std::set<long long>& constants, bool alone) {
    std::vector<CValue> pool;
    auto add = [&](CValue v) {
        v = convert(v, type);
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
    if (type.floating)
        for (CValue f : {0.5L, -0.5L, 0.25L, 2.75L, -3.5L, 1e-3L, 1234.5L})
            add(f);
    if (type.floating)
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
            (type.floating ? static_cast<CValue>(r % 4) * 0.25L : 0));
    }
    return pool;
}

// The boundary values of one input in the order they matter: around each constant, then zero and one.
std::vector<CValue> boundaryOf(const CType& type, const std::set<long long>& constants) {
    std::vector<CValue> pool;
    auto add = [&](CValue v) {
        v = convert(v, type);
        if (std::find(pool.begin(), pool.end(), v) == pool.end())
            pool.push_back(v);
    };
    for (long long c : constants)
        add(static_cast<CValue>(c));
    for (CValue v : {0.0L, 1.0L, -1.0L})
        add(v);
    for (long long c : constants) {
        add(static_cast<CValue>(c) - 1);
        add(static_cast<CValue>(c) + 1);
    }
    return pool;
}

// A table's elements over the sorted values: element i from position `start` at one of the paces, so that
// neighbours rise, fall, repeat or jump, and one shape puts a negative among positives.
std::vector<CValue> tableStart(const std::vector<CValue>& sorted, size_t shape, size_t start) {
    struct Pace {
        long step;    // positions moved ...
        long every;   // ... each this many elements
    };
    static const Pace paces[] = {{1, 1}, {-1, 1}, {1, 2}, {0, 1}, {3, 1}, {-2, 1}};
    const long n = static_cast<long>(sorted.size());
    std::vector<CValue> values;
    if (shape < std::size(paces)) {
        const Pace pace = paces[shape];
        for (long i = 0; i < static_cast<long>(TABLE_START_VALUES); ++i)
            values.push_back(sorted[static_cast<size_t>(
                ((static_cast<long>(start) + i / pace.every * pace.step) % n + n) % n)]);
        return values;
    }
    std::vector<CValue> positive, negative;
    for (CValue v : sorted)
        if (v != 0)
            (v > 0 ? positive : negative).push_back(v);
    if (negative.empty() || positive.empty())
        return tableStart(sorted, 0, start);
    for (size_t i = 0; i < TABLE_START_VALUES; ++i)
        values.push_back(positive[(start + i) % positive.size()]);
    values[1 + start % 3] = negative[start % negative.size()];
    return values;
}
// The shapes tableStart knows: its paces and the negative among positives.
constexpr size_t TABLE_SHAPES = 7;

// The starts of one input made of its values: a scalar's each value, a table's as many elements over them
// sorted, the shapes taken in turn from positions spread over them.
std::vector<GlobalStart> startsOf(const std::vector<CValue>& pool, bool table) {
    std::vector<GlobalStart> starts;
    if (!table) {
        for (CValue v : pool)
            starts.push_back(std::vector<CValue>{v});
        return starts;
    }
    std::vector<CValue> sorted = pool;
    std::sort(sorted.begin(), sorted.end());
    const size_t count = std::max(pool.size(), TABLE_SHAPES);
    for (size_t k = 0; k < count * 2 && starts.size() < count; ++k) {
        GlobalStart values = tableStart(sorted, k % TABLE_SHAPES, k * 5 % sorted.size());
        if (std::find(starts.begin(), starts.end(), values) == starts.end())
            starts.push_back(std::move(values));
    }
    return starts;
}

using Values = std::vector<GlobalStart>;

struct Slot {
    CType type;
    bool global;
    Values wide;     // what the input walks alone
    Values boundary; // what it meets every other input with
};

} // namespace

CValue startElement(const std::vector<CValue>& values, size_t index) {
    return values[index % values.size()];
}

std::vector<CallSequence> callSequences(const std::vector<CType>& parameters,
                                        const std::vector<VariedGlobal>& globals,
                                        const std::set<long long>& constants, bool ownState) {
    const bool alone = parameters.size() + globals.size() == 1;
    // The globals first, then each call's parameters.
    std::vector<Slot> slots;
    for (const VariedGlobal& g : globals) {
        Slot slot{g.type, true, {std::nullopt}, {std::nullopt}};
        for (GlobalStart& v : startsOf(poolOf(g.type, constants, alone), g.table))
            slot.wide.push_back(std::move(v));
        for (GlobalStart& v : startsOf(boundaryOf(g.type, constants), g.table))
            slot.boundary.push_back(std::move(v));
        slots.push_back(slot);
    }
    for (size_t call = 0; call < CALLS_PER_CASE; ++call)
        for (const CType& p : parameters)
            slots.push_back({p, false, startsOf(poolOf(p, constants, alone), false),
                             startsOf(boundaryOf(p, constants), false)});

    std::vector<Values> cases;
    // The other inputs of case k rotate through their boundary values at different paces, so that pairs
    // vary too (the far values, which may run a loop for long, only where an input walks alone); a global
    // (a table as much as a scalar) is mostly left as the program starts it.
    auto base = [&](size_t k) {
        Values values;
        for (size_t t = 0; t < slots.size(); ++t) {
            const auto& pool = slots[t].boundary;
            values.push_back(slots[t].global && (k + t) % 4 != 0 ? std::nullopt
                                                                 : pool[(k * 7 + t * 13 + 1) % pool.size()]);
        }
        return values;
    };
    // Each global, and each parameter of the first call, alone through its values.
    const size_t firstCallEnd = globals.size() + parameters.size();
    for (size_t s = 0; s < firstCallEnd; ++s)
        for (const auto& v : slots[s].wide) {
            Values values = base(cases.size());
            values[s] = v;
            cases.push_back(values);
        }
    // Every two inputs, each at each of its boundary values.
    const size_t pairs = slots.size() * (slots.size() - (slots.empty() ? 0 : 1)) / 2;
    if (pairs > 0) {
        size_t each = 3;
        while ((each + 1) * (each + 1) * pairs <= PAIR_CASE_BUDGET)
            ++each;
        for (size_t s = 0; s < slots.size(); ++s)
            for (size_t t = s + 1; t < slots.size(); ++t)
                for (size_t i = 0; i < std::min(each, slots[s].boundary.size()); ++i)
                    for (size_t j = 0; j < std::min(each, slots[t].boundary.size()); ++j) {
                        Values values = base(cases.size());
                        values[s] = slots[s].boundary[i];
                        values[t] = slots[t].boundary[j];
                        cases.push_back(values);
                    }
    }
    // Equal pairs: two parameters of the first call at the small values and the constants at once.
    std::vector<CValue> shared = {0, 1, -1, 2};
    for (long long c : constants)
        if (shared.size() < 16)
            shared.push_back(static_cast<CValue>(c));
    for (size_t s = globals.size(); s < firstCallEnd; ++s)
        for (size_t t = s + 1; t < firstCallEnd; ++t) {
            if (slots[s].type.floating != slots[t].type.floating)
                continue;
            for (CValue v : shared) {
                Values values = base(cases.size());
                values[s] = std::vector<CValue>{convert(v, slots[s].type)};
                values[t] = std::vector<CValue>{convert(v, slots[t].type)};
                cases.push_back(values);
            }
        }
    // A function without inputs runs one sequence; any other at least 64.
    while (cases.size() < (slots.empty() ? 1 : 64))
        cases.push_back(base(cases.size() * 3 + 5));

    std::vector<CallSequence> sequences;
    for (const Values& values : cases) {
        CallSequence sequence;
        sequence.globals.assign(values.begin(), values.begin() + static_cast<long>(globals.size()));
        for (size_t call = 0; call < CALLS_PER_CASE; ++call) {
            std::vector<CValue>& arguments = sequence.calls.emplace_back();
            for (size_t p = 0; p < parameters.size(); ++p)
                arguments.push_back(values[globals.size() + call * parameters.size() + p]->front());
        }
        sequences.push_back(std::move(sequence));
    }

    // The long cases: the globals as the program starts them, each parameter drawn from its boundary values
    // at the first call and again at about a third of the others. Without parameters every call is alike:
    // one long case.
    uint64_t draw = 0x9E3779B97F4A7C15ULL;
    const auto next = [&draw] {
        draw = draw * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<size_t>(draw >> 33);
    };
    for (size_t k = 0; ownState && k < (parameters.empty() ? 1 : LONG_CASES); ++k) {
        CallSequence sequence;
        sequence.globals.assign(globals.size(), std::nullopt);
        std::vector<CValue> arguments(parameters.size());
        for (size_t call = 0; call < CALLS_PER_LONG_CASE; ++call) {
            for (size_t p = 0; p < parameters.size(); ++p) {
                const Values& pool = slots[globals.size() + p].boundary;
                if (call == 0 || next() % 3 == 0)
                    arguments[p] = pool[next() % pool.size()]->front();
            }
            sequence.calls.push_back(arguments);
        }
        sequences.push_back(std::move(sequence));
    }
    return sequences;
}
