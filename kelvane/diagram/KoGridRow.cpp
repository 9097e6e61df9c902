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
    return *channels_[static_cast<size_t>(i)];
}

void KoGridRow::setNode(KoObject* node, int column) {
    if (column < 0)
        return;
    if (nodeCount() <= column)
        nodes_.resize(static_cast<size_t>(column) + 1, nullptr);
    nodes_[static_cast<size_t>(column)] = node;
}

void KoGridRow::addChannels(int n) {
    for (int j = channelCount(); j < n; ++j) {
        int count = 0;
        for (int i = std::min(j, nodeCount() - 1); i >= 0; --i)
            if (KoObject* node = nodeAt(i)) {
                count = node->heightCells();
                break;
            }
        channels_.push_back(std::make_unique<KoRouteChannel>(count));
    }
}

int KoGridRow::height() const {
    int h = 0;
    for (KoObject* node : nodes_)
        if (node)
            h = std::max(h, node->heightCells());
    for (const auto& channel : channels_)
        h = std::max(h, channel->slotHeight());
    return h;
}
