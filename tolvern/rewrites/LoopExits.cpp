#include "conversion/DiagramLine.h"
#include "rewrites/LoopExits.h"

#include "lowering/BlockFactory.h"
#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/TextHash.h"
#include "rewrites/BlockEffects.h"
#include "rewrites/ReadsAcrossWrites.h"
#include "rewrites/StatementCopy.h"
#include "tree/StatementTree.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

BlockType typeOf(const Conversion& model, size_t i) {
    return blockTypeOf(model.elements[i].block->block_type);
}

// The stores of one loop left early.
struct LoopStores {
    std::string pass;
    std::string on; // empty until a break leaves the loop
    int32_t resetTop = 0;
};

class ExitBuilder {
    // What follows the exit's path in one system: the elements that move under a guard, and where the
    // guard goes.
    struct Level {
        std::vector<size_t> rest;
        // Lines from a read that stays above the rest, with their ends in it: C reads the variable where
        // each statement runs, so each of those ends gets a read of its own that moves with the rest.
        std::vector<std::pair<size_t, std::vector<ReadEnd>>> rereads;
        // Where the guard is drawn, and the place its blocks take: behind the statement the rest follows.
        int32_t left = 0;
        int32_t top = 0;
        StatementPlace place;
    };

public:
    ExitBuilder(Conversion& model, StatementTree& tree) : model_(model), tree_(tree) {
        for (const SharedText& name : model.system_names)
            functionSystems_.insert(name.str());
        for (size_t i = 0; i < model.elements.size(); ++i)
            if (model.elements[i].kind == BLOCK && !model.elements[i].block->data_store_name.empty())
                storeNames_.insert(model.elements[i].block->data_store_name.str());
    }

    // The diagram of the function whose statements hold `diagram`: the first, walking up from it, that no
    // statement holds; none when the bodies above it hold one another in a cycle.
    std::optional<std::vector<std::string>> pathToFunction(const std::string& diagram) const {
        return tree_.pathToFunction(diagram);
    }

    // Empty when the exit is kept: built into its loop, or a break that ends a case body, which the
    // switch's model keeps, or leaves it from inside a branch, which is built as a loop's is; else what
    // the model does instead.
    std::string keep(const Statement& exit) {
        sourceFile_ = exit.sourceFile;
        const bool isBreak = exit.kind == Statement::Kind::Break;
        std::string notKept = isBreak ? "the loop's model runs on as if it were not there"
                                           : "the rest of the loop body runs as if it were not there";
        // The systems from the exit's diagram up to the body of the loop or case it leaves.
        std::vector<std::string> path{exit.diagram};
        std::unordered_set<std::string> seen{exit.diagram};
        bool leavesCase = false;
        while (!tree_.isLoopBody(path.back())) {
            if (isBreak && tree_.isCaseBody(path.back())) {
                if (path.size() == 1)
                    return "";
                notKept = "the rest of the case body runs as if it were not there";
                leavesCase = true;
                break;
            }
            std::optional<std::string> around = tree_.enclosingBody(path.back());
            if (!around || !seen.insert(*around).second)
                return notKept;

            path.push_back(std::move(*around));
        }
        const std::string& body = path.back();
        // What follows the exit must move as a whole at every level before anything changes.
        const bool loopBody = !leavesCase;
        std::vector<Level> levels;
        for (size_t k = 0; k < path.size(); ++k) {
            std::optional<Level> level =
                k == 0
                    ? levelAfter(path[0], {exit.line, exit.node, 0}, exit.y, {}, loopBody && path.size() == 1)
                    : levelAround(path[k], path[k - 1], loopBody && k + 1 == path.size());
            if (!level)
                return notKept;

            levels.push_back(std::move(*level));
        }
        // A case before it that runs on into it holds copies of its statements, the branch that breaks
        // among them: what follows that copy is guarded there too, by the same store, set at the top of
        // that case body. A copy that an earlier break's guard moved stands in that guard, one level
        // deeper, as the original stands in the guard around it. A copy anywhere else (the rest after a
        // return) is not reached.
        struct Copy {
            std::string system;
            Level level;
            std::string caseBody;
        };
        std::vector<Copy> copies;
        for (size_t k = 0; leavesCase && k + 1 < path.size(); ++k)
            for (size_t i : holdersOf(path[k])) {
                const std::string holding = model_.elements[i].system.str();
                if (holding == path[k + 1])
                    continue;
                std::vector<std::string> copyPath{holding};
                while (!tree_.isCaseBody(copyPath.back()) && copyPath.size() + k + 1 < path.size()) {
                    std::optional<std::string> around = tree_.enclosingBody(copyPath.back());
                    if (!around)
                        return notKept;
                    copyPath.push_back(std::move(*around));
                }
                if (copyPath.size() + k + 1 != path.size() || !tree_.isCaseBody(copyPath.back()))
                    return notKept;
                std::optional<Level> level = levelAroundBlock(holding, i, false);
                if (!level)
                    return notKept;
                copies.push_back({holding, std::move(*level), copyPath.back()});
                for (size_t j = 1; j < copyPath.size(); ++j) {
                    std::optional<Level> above = levelAround(copyPath[j], copyPath[j - 1], false);
                    if (!above)
                        return notKept;
                    copies.push_back({copyPath[j], std::move(*above), copyPath.back()});
                }
            }

        // A case body runs once each time the switch chooses it: one store, 1 while the body is to run on.
        LoopStores& stores = storesOf(body, leavesCase ? "case_pass" : "loop_pass");
        for (const Copy& copy : copies) {
            if (resetBodies_.insert({copy.caseBody, stores.pass}).second) {
                const StatementPlace placing = std::exchange(placing_, StatementPlace{});
                setStore(copy.caseBody, stores.pass, "1", 150, topOf(copy.caseBody) - 40);
                placing_ = placing;
            }
        }
        if (isBreak && loopBody && stores.on.empty())
            addLoopOn(body, stores);
        placing_ = {exit.line, exit.node, 1};
        setStore(exit.diagram, stores.pass, "0", exit.x, exit.y);
        if (isBreak && loopBody)
            setStore(exit.diagram, stores.on, "0", exit.x, exit.y + 30);
        for (size_t k = 0; k < path.size(); ++k)
            guard(path[k], levels[k], stores.pass, false);
        for (const Copy& copy : copies)
            guard(copy.system, copy.level, stores.pass, false);
        return "";
    }

    // Finds the Outport of each return left in a body before any exit is built. A break's guard may carry
    // a return that follows it with the rest of its body: such an Outport passes, as each becomes a write
    // of the function's result, and is found again where the guard put it.
    void findReturnPorts(const std::vector<Conversion::ReturnInBody>& returns) {
        for (const Conversion::ReturnInBody& r : returns)
            for (size_t i : model_.elementsOfSystem(r.diagram))
                if (model_.elements[i].kind == BLOCK && typeOf(model_, i) == BlockType::Outport &&
                    model_.elements[i].block->src_line == r.line) {
                    returnPorts_[{r.diagram, r.line}] = i;
                    passingPorts_.insert(i);
                }
    }

    // Whether the returns of one function, none of which was joined into branches, are kept: each writes
    // the function's result store and ends every loop around it and what follows it at every level up to
    // the function's system, whose output reads that store at the end.
    bool keepReturns(const std::vector<Conversion::ReturnInBody>& returns) {
        sourceFile_ = returns.front().sourceFile;
        std::vector<std::vector<std::string>> paths;
        for (const Conversion::ReturnInBody& r : returns) {
            std::optional<std::vector<std::string>> path = pathToFunction(r.diagram);
            // The function's own diagram; a call writes its contents, result store and output included,
            // inside the call's subsystem.
            if (!path || !functionSystems_.count(path->back()) ||
                (!paths.empty() && path->back() != paths.front().back()))
                return false;
            paths.push_back(std::move(*path));
        }
        const std::string function = paths.front().back();
        // The function's own return, its last statement when the analyser kept one, and the return of each
        // body.
        std::vector<size_t> outports;
        for (size_t i : model_.elementsOfSystem(function))
            if (model_.elements[i].kind == BLOCK && typeOf(model_, i) == BlockType::Outport)
                outports.push_back(i);
        if (outports.size() > 1)
            return false;
        std::vector<size_t> inBodies;
        for (const Conversion::ReturnInBody& r : returns) {
            const auto out = returnPorts_.find({r.diagram, r.line});
            if (out == returnPorts_.end())
                return false;
            inBodies.push_back(out->second);
        }

        // A void function's returns hand out nothing: it keeps no result, and its output is none.
        bool anyValue = false;
        for (const Conversion::ReturnInBody& r : returns)
            anyValue = anyValue || !r.isVoid;
        const std::string result = anyValue ? newStoreName("function_result") : "";
        if (!result.empty())
            model_.resultStores.emplace(result, function);
        const std::string goesOn = newStoreName("function_on");
        for (const std::string& store : {result, goesOn}) {
            if (store.empty())
                continue;
            const size_t memory = newBlock("DataStoreMemory", "DataStore", function, 0, 0, 30, 20, false);
            model_.elements[memory].block->data_store_name = store;
        }
        // Nothing changes unless what follows the first return can move; the ports about to become writes
        // may move with it.
        passingPorts_.insert(outports.begin(), outports.end());
        passingPorts_.insert(inBodies.begin(), inBodies.end());
        if (!levelsOf(paths.front()))
            return false;
        placing_ = {};
        setStore(function, goesOn, "1", 150, edgeOf(function, TOP) - 40);
        for (size_t i : outports)
            writeInstead(i, result);
        for (size_t i : inBodies)
            writeInstead(i, result);


        for (size_t n = 0; n < returns.size(); ++n) {
            // The guards of the returns before it may have moved the statements around it into systems of
            // their own: its path is taken again.
            const std::optional<std::vector<std::string>> found =
                pathToFunction(model_.elements[inBodies[n]].system.str());
            if (!found || found->back() != function)
                return false;
            const std::vector<std::string>& path = *found;
            const int32_t y = model_.elements[inBodies[n]].block->position[TOP];
            const int32_t x = model_.elements[inBodies[n]].block->position[LEFT];
            const std::optional<std::vector<std::optional<Level>>> levels = levelsOf(path);
            if (!levels)
                return false;
            int32_t row = y;
            placing_ = placeOf(inBodies[n]);
            ++placing_.after;
            setStore(path[0], goesOn, "0", x, row += 30);
            std::vector<std::string> guards(path.size(), goesOn);
            for (size_t k = path.size(); k-- > 0;) {
                if (!tree_.isLoopBody(path[k]))
                    continue;
                LoopStores& stores = storesOf(path[k]);
                if (stores.on.empty())
                    addLoopOn(path[k], stores);
                setStore(path[0], stores.pass, "0", x, row += 30);
                setStore(path[0], stores.on, "0", x, row += 30);
                for (size_t j = 0; j <= k; ++j)
                    guards[j] = stores.pass;
            }
            for (size_t k = 0; k < path.size(); ++k)
                if ((*levels)[k])
                    guard(path[k], *(*levels)[k], guards[k], false);
        }
        if (!anyValue)
            return true;
        // The output reads the result once everything else has run.
        placing_ = {INT32_MAX, INT32_MAX, INT32_MAX};
        const int32_t bottom = edgeOf(function, BOTTOM);
        const size_t read = readStore(result, function, 150, bottom + 60, false);
        const size_t out = newBlock("Outport", "Out", function, 300, bottom + 60, 30, 20, false);
        model_.elements[out].block->port = 1;
        addLine(model_, read, out, 1, 1);
        return true;
    }

private:
    // The subsystem blocks whose contents are filed under `key`: the one the key names and its copies.
    // Copies are made before any exit is built; the guards add subsystems of their own, each held once.
    const std::vector<size_t>& holdersOf(const std::string& key) {
        if (!holdersIndexed_) {
            for (size_t i = 0; i < model_.elements.size(); ++i) {
                const Element& e = std::as_const(model_.elements[i]);
                if (e.kind == BLOCK && e.block->callee.empty() && !e.block->system_key.empty() &&
                    blockTypeOf(e.block->block_type) == BlockType::SubSystem)
                    holders_[e.block->system_key.str()].push_back(i);
            }
            holdersIndexed_ = true;
        }
        return holders_[key];
    }

    // The top of the system's blocks, or 50 for none.
    int32_t topOf(const std::string& system) {
        int32_t top = INT32_MAX;
        for (size_t i : model_.elementsOfSystem(system))
            if (model_.elements[i].kind == BLOCK)
                top = std::min(top, std::as_const(model_.elements[i]).block->position[TOP]);
        return top == INT32_MAX ? 50 : top;
    }

    // The top or bottom edge of the system's blocks but its memories.
    int32_t edgeOf(const std::string& system, PositionIndex edge) {
        int32_t at = edge == TOP ? INT32_MAX : 0;
        for (size_t i : model_.elementsOfSystem(system))
            if (model_.elements[i].kind == BLOCK && typeOf(model_, i) != BlockType::DataStoreMemory) {
                const int32_t y = std::as_const(model_.elements[i]).block->position[edge];
                at = edge == TOP ? std::min(at, y) : std::max(at, y);
            }
        return at == INT32_MAX ? 50 : at;
    }

    // What follows a return at each level of its path, none at its own diagram and at a loop's frame.
    std::optional<std::vector<std::optional<Level>>> levelsOf(const std::vector<std::string>& path) {
        std::vector<std::optional<Level>> levels{std::nullopt};
        for (size_t k = 1; k < path.size(); ++k) {
            if (tree_.isLoopBody(path[k - 1])) {
                levels.emplace_back(); // the loop's frame: nothing follows its body there
                continue;
            }
            levels.push_back(levelAround(path[k], path[k - 1], tree_.isLoopBody(path[k])));
            if (!levels.back())
                return std::nullopt;
        }
        return levels;
    }

    // A return's Outport becomes a write of the function's result store, fed as it was.
    void writeInstead(size_t outport, const std::string& store) {
        // A `return;` writes nothing; it is taken out of the model once every exit is placed.
        if (model_.voidReturns.count(model_.elements[outport].block->name))
            return;
        BlockPart& b = *model_.elements[outport].block;
        b.block_type = "DataStoreWrite";
        b.data_store_name = store;
        b.port = 0;
        b.ports[IN_PORTS] = 1;
        b.ports[OUT_PORTS] = 0;
    }

    std::optional<size_t> blockIn(const std::string& name, const std::string& system) {
        for (size_t i : model_.elementsNamed(name))
            if (model_.elements[i].kind == BLOCK && model_.elements[i].system == system)
                return i;
        return std::nullopt;
    }

    // The level in `system` around the subsystem whose contents are `child`: the If or SwitchCase that
    // runs it, its branches and its condition blocks stay; what lies below them follows.
    std::optional<Level> levelAround(const std::string& system, const std::string& child, bool loopBody) {
        const std::optional<size_t> holder = tree_.holderOf(child);
        if (!holder)
            return std::nullopt;
        return levelAroundBlock(system, *holder, loopBody, tree_.statementHolding(child));
    }

    // The same around the subsystem block `holder` of `system`, which may be a copy of the one the key
    // names; `holding` is the statement the tree read for the key, whose place tells what follows it.
    std::optional<Level> levelAroundBlock(const std::string& system, size_t holder, bool loopBody,
                                          const Statement* holding = nullptr) {
        const std::string childName = model_.elements[holder].block->name;
        const std::vector<size_t> members = model_.elementsOfSystem(system);
        std::optional<size_t> chooser;
        for (size_t i : members)
            if (model_.elements[i].kind == LINE && model_.elements[i].line->dst_port == IFACTION_PORT &&
                model_.elements[i].line->dst_block == childName)
                chooser = blockIn(model_.elements[i].line->src_block, system);
        const size_t anchor = chooser ? *chooser : holder;
        const std::string anchorName = model_.elements[anchor].block->name;
        std::unordered_set<std::string_view, TextHasher> own{anchorName, childName};
        for (size_t i : members) {
            if (model_.elements[i].kind != LINE)
                continue;
            const LinePart& l = *model_.elements[i].line;
            if (l.src_block == anchorName)
                forEachDestination(l, [&own](const std::string& end) { own.insert(end); });
            if (l.dst_block == anchorName)
                own.insert(l.src_block);
        }
        // What follows a statement of the tree is told by its place as read: the anchor may have moved into
        // a system where no block before it gives a switch its line.
        const StatementPlace after =
            holding ? statementPlace(*holding) : placeOf(anchor, tree_.placesIn(members));
        return levelAfter(system, after, model_.elements[anchor].block->position[TOP], own, loopBody);
    }

    // The level of the blocks of `system` whose statements follow the place `after` but `own`, the boxes,
    // the memories and, in a loop body, the loop's own step and condition; none when a line joins them with
    // what stays. `top` is where the statement they follow is drawn, which places the guard.
    std::optional<Level> levelAfter(const std::string& system, StatementPlace after, int32_t top,
                                    const std::unordered_set<std::string_view, TextHasher>& own, bool loopBody) {
        Level level;
        level.top = top;
        level.place = after;
        ++level.place.after;
        int32_t left = INT32_MAX;
        // Views of the model's names, which stay where they are while the level is found.
        std::unordered_set<std::string_view, TextHasher> rest;
        const std::vector<size_t> members = model_.elementsOfSystem(system);
        const SystemPlaces places = tree_.placesIn(members);
        for (size_t i : members) {
            if (model_.elements[i].kind != BLOCK)
                continue;
            const BlockPart& b = *std::as_const(model_.elements[i]).block;
            const BlockType type = typeOf(model_, i);
            if (own.count(b.name)) {
                level.top = std::max(level.top, b.position[BOTTOM]);
                left = std::min(left, b.position[LEFT]);
                continue;
            }
            if (isStartOrStop(b) || type == BlockType::DataStoreMemory || placeOf(i, places) <= after ||
                (loopBody && b.move_below))
                continue;
            // A port block below would leave its subsystem's ports.
            if ((type == BlockType::Inport || type == BlockType::Outport) && !passingPorts_.count(i))
                return std::nullopt;

            rest.insert(b.name);
            level.rest.push_back(i);
            left = std::min(left, b.position[LEFT]);
        }
        // A read above the rest that feeds statements of it moves down with them when it feeds nothing
        // else; otherwise those statements read again. Any other line between the rest and what stays
        // keeps the rest where it is.
        std::unordered_map<std::string_view, size_t, TextHasher> blocks;
        // Sized once: it holds every block of the system.
        blocks.reserve(members.size());
        for (size_t i : members)
            if (model_.elements[i].kind == BLOCK)
                blocks.emplace(std::as_const(model_.elements[i]).block->name, i);
        auto crosses = [&rest](const LinePart& l) {
            bool inside = rest.count(l.src_block) > 0;
            bool outside = !inside;
            forEachDestination(l, [&](const std::string& end) {
                inside = inside || rest.count(end);
                outside = outside || !rest.count(end);
            });
            return inside && outside;
        };
        std::map<std::string_view, bool> readsDown; // read -> whether it feeds only the rest
        for (size_t i : members) {
            // A line without a source is never written.
            if (model_.elements[i].kind != LINE || model_.elements[i].line->src_block.empty())
                continue;
            const LinePart& l = *model_.elements[i].line;
            if (!crosses(l))
                continue;
            const auto read = blocks.find(l.src_block);
            if (rest.count(l.src_block) || read == blocks.end() ||
                typeOf(model_, read->second) != BlockType::DataStoreRead)
                return std::nullopt;
            readsDown.emplace(l.src_block, !own.count(l.src_block) &&
                                               !std::as_const(model_.elements[read->second]).block->move_below);
        }
        for (size_t i : members)
            if (model_.elements[i].kind == LINE && readsDown.count(model_.elements[i].line->src_block))
                forEachDestination(*model_.elements[i].line, [&](const std::string& end) {
                    if (!rest.count(end))
                        readsDown[model_.elements[i].line->src_block] = false;
                });
        for (const auto& [read, down] : readsDown)
            if (down) {
                rest.insert(read);
                level.rest.push_back(blocks.at(read));
            }
        for (size_t i : members) {
            if (model_.elements[i].kind != LINE || model_.elements[i].line->src_block.empty())
                continue;
            const LinePart& l = *model_.elements[i].line;
            if (!crosses(l)) {
                if (rest.count(l.src_block))
                    level.rest.push_back(i);
                continue;
            }
            std::vector<ReadEnd> ends;
            if (!l.dst_block.empty() && rest.count(l.dst_block))
                ends.push_back({l.dst_block, l.dst_port, blocks.at(l.dst_block)});
            for (const BranchEntry& b : l.branch)
                if (!b.dst_block.empty() && rest.count(b.dst_block))
                    ends.push_back({b.dst_block, b.dst_port, blocks.at(b.dst_block)});
            level.rereads.emplace_back(i, std::move(ends));
        }
        level.left = left == INT32_MAX ? 50 : left;
        level.top += 20;
        return level;
    }

    size_t newBlock(const std::string& type, const std::string& name, const std::string& system, int32_t x,
                    int32_t y, int32_t width, int32_t height, bool below) {
        Element e;
        e.kind = BLOCK;
        e.system = system;
        e.source_file = sourceFile_;
        e.generated = true;
        e.block->block_type = type;
        e.block->name = model_.makeUniqueName(name);
        e.block->position = {x, y, x + width, y + height};
        e.block->move_below = below;
        const size_t made = model_.appendElement(std::move(e));
        madeAt_.emplace(made, placing_);
        return made;
    }

    // The place of the statement a block stands for; a block made here stands where it was put.
    StatementPlace placeOf(size_t i, const SystemPlaces& places) const {
        const auto made = madeAt_.find(i);
        return made != madeAt_.end() ? made->second : places.of(i);
    }
    StatementPlace placeOf(size_t i) const {
        return placeOf(i, tree_.placesIn({}));
    }

    size_t readStore(const std::string& store, const std::string& system, int32_t x, int32_t y, bool below) {
        const size_t read = newBlock("DataStoreRead", "DataStore", system, x, y, 30, 20, below);
        model_.elements[read].block->data_store_name = store;
        model_.elements[read].block->ports[OUT_PORTS] = 1;
        return read;
    }

    void setStore(const std::string& system, const std::string& store, const std::string& value, int32_t x,
                  int32_t y) {
        const size_t constant = newBlock("Constant", "Constant", system, x, y, 30, 20, false);
        model_.elements[constant].block->value = value;
        model_.elements[constant].block->ports[OUT_PORTS] = 1;
        const size_t write = newBlock("DataStoreWrite", "DataStore", system, x + 180, y, 30, 20, false);
        model_.elements[write].block->data_store_name = store;
        model_.elements[write].block->ports[IN_PORTS] = 1;
        addLine(model_, constant, write, 1, 1);
    }

    // The first of `base`, `base_2`, `base_3`, ... that names no store yet. Names are only ever added, so
    // the search goes on from the number the last one of that base stopped at.
    std::string newStoreName(const std::string& base) {
        int& n = nextStoreNumber_[base];
        std::string name = n == 0 ? base : base + "_" + std::to_string(n);
        for (n = std::max(n, 2); storeNames_.count(name); ++n)
            name = base + "_" + std::to_string(n);
        storeNames_.insert(name);
        return name;
    }

    // A store of the loop whose body is `body`: its memory in the iterator's system, around the body, and
    // set to 1 at the top of every pass.
    std::string addLoopStore(const std::string& body, const std::string& base, int32_t x, int32_t y) {
        const std::string name = newStoreName(base);
        const std::string frame = *tree_.enclosingBody(body);
        const size_t memory = newBlock("DataStoreMemory", "DataStore", frame, 0, 0, 30, 20, false);
        model_.elements[memory].block->data_store_name = name;
        setStore(body, name, "1", x, y);
        return name;
    }

    LoopStores& storesOf(const std::string& body, const std::string& passBase = "loop_pass") {
        LoopStores& stores = stores_[body];
        if (stores.pass.empty()) {
            stores.resetTop = topOf(body) - 40;
            const StatementPlace placing = std::exchange(placing_, StatementPlace{});
            stores.pass = addLoopStore(body, passBase, 150, stores.resetTop);
            placing_ = placing;
        }
        return stores;
    }

    // A break: the loop goes on only while its store is 1; its step runs only then, and its condition is
    // joined with it.
    void addLoopOn(const std::string& body, LoopStores& stores) {
        const StatementPlace placing = std::exchange(placing_, StatementPlace{});
        stores.on = addLoopStore(body, "loop_on", 450, stores.resetTop);
        placing_ = placing;
        std::optional<size_t> out;
        for (size_t i : model_.elementsOfSystem(body))
            if (model_.elements[i].kind == BLOCK && typeOf(model_, i) == BlockType::Outport &&
                model_.elements[i].block->move_below)
                out = i;
        if (!out)
            return;
        const std::string outName = model_.elements[*out].block->name;
        std::optional<size_t> conditionLine;
        for (size_t i : model_.elementsOfSystem(body))
            if (model_.elements[i].kind == LINE && model_.elements[i].line->dst_block == outName)
                conditionLine = i;
        if (!conditionLine)
            return;
        const std::string condition = model_.elements[*conditionLine].line->src_block;

        Level step;
        step.top = INT32_MAX;
        step.left = INT32_MAX;
        step.place = placeOf(*out);
        std::unordered_set<std::string> stepNames;
        for (size_t i : model_.elementsOfSystem(body)) {
            if (model_.elements[i].kind != BLOCK)
                continue;
            const BlockPart& b = *std::as_const(model_.elements[i]).block;
            if (!b.move_below || b.name == outName || b.name == condition)
                continue;
            step.rest.push_back(i);
            stepNames.insert(b.name);
            step.top = std::min(step.top, b.position[TOP]);
            step.left = std::min(step.left, b.position[LEFT]);
        }
        for (size_t i : model_.elementsOfSystem(body))
            if (model_.elements[i].kind == LINE && stepNames.count(model_.elements[i].line->src_block))
                step.rest.push_back(i);
        if (!step.rest.empty())
            guard(body, step, stores.on, true);
        runConditionWhileOn(body, condition, stores.on);

        const std::array<int32_t, 4> at = model_.elements[*out].block->position;
        placing_ = placeOf(*out);
        const size_t join = newBlock("Logic", "Logic", body, at[LEFT] - 60, at[TOP], 30, 40, true);
        model_.elements[join].block->typeTexts->operator_name = "AND";
        model_.elements[join].block->ports = {2, 1};
        const size_t on = readStore(stores.on, body, at[LEFT] - 160, at[TOP] + 40, true);
        LinePart& line = *model_.elements[*conditionLine].line;
        line.dst_block = model_.elements[join].block->name;
        line.dst_port = 1;
        line.points.clear();
        addLine(model_, on, join, 1, 2);
        addLine(model_, join, *out, 1, 1);
    }

    // A condition that calls a function or writes a variable (`(c = next()) != 0`) runs only while the
    // loop goes on: after a break or a return C does not evaluate it again. Its subsystem becomes an action
    // subsystem that an If runs while `store` is 1; its output holds while it does not run, which the join
    // with the store turns to 0 anyway. A condition without effects is left as it is.
    void runConditionWhileOn(const std::string& body, const std::string& condition, const std::string& store) {
        std::optional<size_t> block;
        for (size_t i : model_.elementsOfSystem(body))
            if (model_.elements[i].kind == BLOCK && model_.elements[i].block->name == condition)
                block = i;
        if (!block || typeOf(model_, *block) != BlockType::SubSystem ||
            model_.elements[*block].block->ports[IFACTION_PORTS] != 0)
            return;
        std::vector<std::string> callees;
        collectCallees(model_, model_.elements[*block], callees);
        if (callees.empty() && !writesStore(model_, model_.elements[*block]))
            return;
        // Contents a copied statement shares would make every copy's condition wait for an If.
        if (holdersOf(model_.elements[*block].block->system_key.str()).size() != 1) {
            const std::string diagram = model_.diagramOf(body);
            model_.console.warnAbout(diagram, functionOfDiagram(diagram, sourceFile_),
                                     "the loop's condition calls a function or writes a variable, and the "
                                     "model evaluates it once more after the loop is left, where C does not");
            return;
        }
        const std::array<int32_t, 4> at = model_.elements[*block].block->position;
        placing_ = placeOf(*block);
        const size_t read = readStore(store, body, at[LEFT] - 120, at[TOP], true);
        const size_t chooser = newBlock("If", "If", body, at[LEFT] - 70, at[TOP], 40, 30, true);
        model_.elements[chooser].block->ports = {1, 1};
        model_.elements[chooser].block->num_inputs = 1;
        model_.elements[*block].block->ports[IFACTION_PORTS] = 1;
        addActionPort(model_, SharedText(model_.elements[*block].block->system_key.str()), "then");
        addLine(model_, read, chooser, 1, 1);
        addLine(model_, chooser, *block, 1, IFACTION_PORT);
    }

    // Moves the level's rest into an action subsystem that an If runs while `store` is 1.
    void guard(const std::string& system, const Level& level, const std::string& store, bool below) {
        if (level.rest.empty())
            return;
        placing_ = level.place;
        const size_t read = readStore(store, system, level.left, level.top, below);
        const size_t chooser = newBlock("If", "If", system, level.left + 80, level.top, 60, 30, below);
        model_.elements[chooser].block->ports = {1, 1};
        model_.elements[chooser].block->num_inputs = 1;
        // A key without a copy number, which the writer would read as no part of it.
        const size_t action = addMadeSubSystem(model_, "If Action\\nSubsystem", system,
                                               system + " after exit " + std::to_string(++guards_),
                                               level.left + 190, level.top, 80, 50);
        BlockPart& actionBlock = *model_.elements[action].block;
        model_.elements[action].source_file = sourceFile_;
        actionBlock.ports[IFACTION_PORTS] = 1;
        actionBlock.move_below = below;
        const SharedText inside = actionBlock.system_key.str();
        if (holdersIndexed_)
            holders_[inside.str()].push_back(action);
        addActionPort(model_, inside, "then");
        addLine(model_, read, chooser, 1, 1);
        addLine(model_, chooser, action, 1, IFACTION_PORT);
        std::vector<size_t> moving = level.rest;
        for (const auto& [line, ends] : level.rereads) {
            const std::vector<size_t> added = readAgainAtEnds(model_, line, ends);
            moving.insert(moving.end(), added.begin(), added.end());
        }
        for (size_t i : moving) {
            model_.moveToSystem(i, inside);
            if (model_.elements[i].kind == BLOCK)
                model_.elements[i].block->move_below = false;
        }
    }

    Conversion& model_;
    StatementTree& tree_;
    std::unordered_set<std::string> storeNames_;
    std::unordered_map<std::string, int, TextHasher> nextStoreNumber_;
    std::unordered_set<std::string> functionSystems_;
    // The return Outports that become writes of the function's result.
    std::unordered_set<size_t> passingPorts_;
    // The Outport of each return left in a body, by its diagram and line.
    std::map<std::pair<std::string, int32_t>, size_t> returnPorts_;
    std::unordered_map<std::string, LoopStores, TextHasher> stores_;
    // The case bodies, with a store, whose copies of another body's statements set that store at their top.
    std::set<std::pair<std::string, std::string>> resetBodies_;
    // The subsystem blocks by the key of their contents, made on first use.
    std::unordered_map<std::string, std::vector<size_t>, TextHasher> holders_;
    bool holdersIndexed_ = false;
    // The places of the blocks made here, and the place the blocks made next take.
    std::unordered_map<size_t, StatementPlace> madeAt_;
    StatementPlace placing_;
    std::string sourceFile_;
    int guards_ = 0;
};

} // namespace

void keepLoopExits(Conversion& model, StatementTree& tree, const std::vector<Conversion::ReturnInBody>& returns) {
    auto isExit = [](const Statement& s) {
        return s.kind == Statement::Kind::Break || s.kind == Statement::Kind::Continue;
    };
    if (std::none_of(tree.statements().begin(), tree.statements().end(), isExit) && returns.empty())
        return;
    ExitBuilder builder(model, tree);
    builder.findReturnPorts(returns);
    // In the order they were read.
    for (const Statement& exit : tree.statements()) {
        if (!isExit(exit))
            continue;
        if (const std::string instead = builder.keep(exit); !instead.empty())
            model.console.warnAbout(
                exit.diagram.str(), functionOfDiagram(exit.diagram, exit.sourceFile),
                std::string(exit.kind == Statement::Kind::Break ? "the break" : "the continue") + " (line " +
                    std::to_string(diagramLine(exit.line)) + ") is not kept: " + instead);
    }

    // The returns left, by the diagram of their function; a function some of whose returns were joined
    // into branches already keeps the rest reported. A return in bodies that hold one another in a cycle
    // stands alone, and is reported.
    auto functionDiagram = [&builder](const std::string& diagram) {
        const std::optional<std::vector<std::string>> path = builder.pathToFunction(diagram);
        return path ? path->back() : diagram;
    };
    std::map<std::string, std::vector<Conversion::ReturnInBody>> byFunction;
    std::unordered_set<std::string> leftDiagrams;
    for (const Conversion::ReturnInBody& r : returns) {
        byFunction[functionDiagram(r.diagram)].push_back(r);
        leftDiagrams.insert(r.diagram);
    }
    std::set<std::string> joined;
    for (const Conversion::ReturnInBody& r : tree.returnsInBodies())
        if (!leftDiagrams.count(r.diagram))
            joined.insert(functionDiagram(r.diagram));
    for (const auto& [function, left] : byFunction) {
        if (joined.count(function) || !builder.keepReturns(left))
            model.console.warnAbout(left.front().diagram,
                                    functionOfDiagram(left.front().diagram, left.front().sourceFile),
                                    "the return (line " + std::to_string(diagramLine(left.front().line)) +
                                        ") inside a loop, a case or a branch the rest of the function does "
                                        "not follow is not kept: " +
                                        (left.front().isVoid
                                             ? "what follows it runs as if it were not there"
                                             : "the function's output takes the value of its last return"));
    }
}
