/*
 * Turns the model's calls round, from callee to callers, then walks outwards from the functions
 * already warned about, breadth first. Each caller reached is warned about once and queued, so
 * that its own callers follow. The warnings known at the start seed the walk, so the pass has to
 * run after those that give them.
 */
#include "rewrites/WarnedCallers.h"

#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/DiagramLine.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One call as its callee sees it: who calls, and the diagram and source line that the warning
// names.
struct Call {
    std::string caller;
    std::string diagram;
    int32_t line = 0;
};

} // namespace

void warnCallersOfWarned(Conversion& model) {
    // The calls of each function by the function that makes them, the first call of each caller only.
    std::map<std::string, std::vector<Call>> callsOf;
    std::set<std::pair<std::string, std::string>> seen;
    for (const Element& e : model.elements) {
        if (e.kind != BLOCK || e.block->callee.empty() || e.system.empty())
            continue;
        const std::string diagram = model.diagramOf(e.system);
        Call call{functionOfDiagram(diagram, e.source_file), diagram, e.block->src_line};
        if (seen.emplace(e.block->callee.str(), call.caller).second)
            callsOf[e.block->callee.str()].push_back(std::move(call));
    }

    const std::set<std::string, std::less<>>& warned = model.console.warnedFunctions();
    std::deque<std::string> pending(warned.begin(), warned.end());
    std::set<std::string> reached(warned.begin(), warned.end());
    while (!pending.empty()) {
        // Copied, since taking the entry off the queue destroys it while the name is still needed
        // below.
        const std::string callee = pending.front();
        pending.pop_front();
        const auto calls = callsOf.find(callee);
        if (calls == callsOf.end())
            continue;
        for (const Call& call : calls->second) {
            // Inserting both tests and marks the caller: recursion ends here, and a function
            // warned about beforehand gets no second warning. With `a` warned about, `b` calling
            // `a` and `a` calling `b`, `b` is warned about and the walk stops at `a`.
            if (!reached.insert(call.caller).second)
                continue;
            // Without a positive line number the message leaves the place out.
            std::string where = call.line > 0 ? " (" + lineText(call.line) + ")" : "";
            model.console.warnAbout(call.diagram, call.caller,
                                    "the call of \"" + callee + "\"" + where +
                                        " runs the model of a function warned about; this function's model "
                                        "may differ from its C as that one's does");
            pending.push_back(call.caller);
        }
    }
}
