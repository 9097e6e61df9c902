#include "diagram/KoGridRow.h"

#include "model/KoObject.h"

#include <algorithm>

KoObject* KoGridRow::nodeAt(int i) const {
    if (i < 0 || i >= nodeCount())
        return nullptr;
    return nodes_[static_cast<size_t>(i)];
}

KoRouteChannel& KoGridRow::channel(int i) {
    addChannels(i + 1);
    build(i + 1);
    return channels_[static_cast<size_t>(i)];
}

void KoGridRow::setNode(KoObject* node, int column) {
    if (column < 0)
        return;
    if (nodeCount() <= column)
        nodes_.resize(static_cast<size_t>(column) + 1, nullptr);
    nodes_[static_cast<size_t>(column)] = node;
}

void KoGridRow::addChannels(int n) {
    if (n <= channelCount())
        return;
    // Counted channels of an earlier call keep the height they were counted with.
    build(padded_);
    build(std::min(n, nodeCount()));
    if (n > builtChannelCount()) {
        KoObject* last = nullptr;
        for (int i = nodeCount() - 1; i >= 0 && !last; --i)
            last = nodeAt(i);
        padded_ = n;
        paddedHeight_ = last ? last->heightCells() : 0;
    }
}

void KoGridRow::build(int n) {
    // The nearest node is carried from one new channel to the next, so each column is looked at once.
    KoObject* nearest = nullptr;
    int searched = -1; // columns up to this one have been searched
    // Room for all the new channels at once: a row grows by several, and growing one at a time moved the
    // channels built before at each doubling. Doubling still, so that rows grown a channel a call stay linear.
    const auto wanted = static_cast<size_t>(std::max(n, 0));
    if (wanted > channels_.capacity())
        channels_.reserve(std::max(wanted, 2 * channels_.capacity()));
    for (int j = builtChannelCount(); j < n; ++j) {
        if (j < padded_) {
            channels_.emplace_back(paddedHeight_);
            continue;
        }
        int column = std::min(j, nodeCount() - 1);
        for (int i = column; i > searched; --i)
            if (KoObject* node = nodeAt(i)) {
                nearest = node;
                break;
            }
        searched = std::max(searched, column);
        channels_.emplace_back(nearest ? nearest->heightCells() : 0);
    }
}

int KoGridRow::height() const {
    int h = 0;
    for (KoObject* node : nodes_)
        if (node)
            h = std::max(h, node->heightCells());
    for (const KoRouteChannel& channel : channels_)
        h = std::max(h, channel.slotHeight());
    if (padded_ > builtChannelCount())
        h = std::max(h, KoRouteChannel(paddedHeight_).slotHeight());
    return h;
}
