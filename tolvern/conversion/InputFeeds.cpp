#include "conversion/InputFeeds.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"

#include <utility>

InputFeeds::InputFeeds(Conversion& model, const std::string& system) {
    for (size_t i : model.elementsOfSystem(system)) {
        const Element& e = std::as_const(model.elements[i]);
        if (e.kind != LINE)
            continue;
        const LinePart& l = *e.line;
        Feed feed;
        feed.line = i;
        feed.sourced = !l.src_block.empty();
        feed.sourcePort = l.src_port;
        if (feed.sourced)
            for (size_t s : model.elementsNamed(l.src_block))
                if (model.elements[s].kind == BLOCK && model.elements[s].system == e.system)
                    feed.source = s;
        if (l.branch.empty()) {
            feed.port = l.dst_port;
            add(l.dst_block, feed);
        }
        for (size_t k = 0; k < l.branch.size(); ++k) {
            feed.branch = k;
            feed.port = l.branch[k].dst_port;
            add(l.branch[k].dst_block, feed);
        }
    }
}

void InputFeeds::add(const std::string& block, Feed feed) {
    const uint32_t at = static_cast<uint32_t>(entries_.size());
    entries_.push_back({std::move(feed), none});
    const auto [chain, first] = chains_.try_emplace(block, Chain{at, at});
    if (!first) {
        entries_[chain->second.last].next = at;
        chain->second.last = at;
    }
}

InputFeeds::Feeds InputFeeds::into(const std::string& block) const {
    const auto found = chains_.find(block);
    return Feeds(&entries_, found == chains_.end() ? none : found->second.first);
}

std::optional<std::string> InputFeeds::constantInto(const Conversion& model, const std::string& block,
                                                    int32_t port) const {
    std::optional<std::string> value;
    for (const Feed& feed : into(block)) {
        if (feed.port != port || !feed.source)
            continue;
        const BlockPart& source = *std::as_const(model.elements[*feed.source]).block;
        if (blockTypeOf(source.block_type) == BlockType::Constant)
            value = source.value.str();
    }
    return value;
}
