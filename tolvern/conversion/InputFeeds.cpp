/*
 * Files the line ends of one system under the block each reaches, so that a later question about a
 * block follows a short chain instead of the system's elements. The constructor turns each line
 * into one feed per end, resolves the block it leaves once for all its ends, and appends the feeds
 * to one shared vector. Lookups by block then start at the chain's first entry and follow the
 * indices. The static search answers a single question straight from the elements and files
 * nothing.
 */
#include "conversion/InputFeeds.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"

#include <utility>

namespace {

// The feed of each end of the line `line` (its destination, or its branches' only), told to
// visit(block, feed) in the line's order; the feed's source is left to the caller.
template <class Visit> void forEachEnd(size_t line, const LinePart& l, Visit visit) {
    InputFeeds::Feed feed;
    feed.line = line;
    feed.sourced = !l.src_block.empty();
    feed.sourcePort = l.src_port;
    if (l.branch.empty()) {
        feed.port = l.dst_port;
        visit(l.dst_block, feed);
    }
    for (size_t k = 0; k < l.branch.size(); ++k) {
        feed.branch = k;
        feed.port = l.branch[k].dst_port;
        visit(l.branch[k].dst_block, feed);
    }
}

// The block the line `e` leaves: the last block of its system that bears its source's name.
std::optional<size_t> sourceOf(Conversion& model, const Element& e) {
    std::optional<size_t> source;
    // A line that names no source skips the search and yields no block.
    if (!e.line->src_block.empty())
        for (size_t s : model.elementsNamed(e.line->src_block))
            if (model.elements[s].kind == BLOCK && model.elements[s].system == e.system)
                source = s;
    return source;
}

} // namespace

InputFeeds::InputFeeds(Conversion& model, const std::string& system) {
    for (size_t i : model.elementsOfSystem(system)) {
        const Element& e = std::as_const(model.elements[i]);
        if (e.kind != LINE)
            continue;
        const std::optional<size_t> source = sourceOf(model, e);
        forEachEnd(i, *e.line, [&](const std::string& block, Feed feed) {
            feed.source = source;
            add(block, std::move(feed));
        });
    }
}

std::optional<InputFeeds::Feed> InputFeeds::firstSourcedAmong(Conversion& model, const std::vector<size_t>& members,
                                                              const std::string& block, int32_t port) {
    for (size_t i : members) {
        const Element& e = std::as_const(model.elements[i]);
        if (e.kind != LINE || e.line->src_block.empty())
            continue;
        std::optional<Feed> found;
        forEachEnd(i, *e.line, [&](const std::string& end, const Feed& feed) {
            // The walk over the ends cannot stop early, so the first match is kept by refusing
            // later ones.
            if (!found && feed.port == port && end == block)
                found = feed;
        });
        if (!found)
            continue;
        // The source is resolved only for a line that matched, which spares the name search for
        // the others.
        found->source = sourceOf(model, e);
        return found;
    }
    return std::nullopt;
}

void InputFeeds::add(const std::string& block, Feed feed) {
    // Entries link by index, since the vector may move them as it grows.
    const uint32_t at = static_cast<uint32_t>(entries_.size());
    entries_.push_back({std::move(feed), none});
    const auto [chain, first] = chains_.try_emplace(block, Chain{at, at});
    if (!first) {
        // If a block's feeds land at 0 and 3, entry 0 gets next = 3 and the chain's last becomes
        // 3, so appending never walks the chain.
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
        // A chain mixes all input ports of its block, so the port is checked here.
        if (feed.port != port || !feed.source)
            continue;
        const BlockPart& source = *std::as_const(model.elements[*feed.source]).block;
        if (blockTypeOf(source.block_type) == BlockType::Constant)
            value = source.value.str();
    }
    return value;
}
