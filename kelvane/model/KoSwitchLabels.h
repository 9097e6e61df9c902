// The labels of one case group, in source order.
#pragma once

#include "model/KoObject.h"

class KoSwitchLabel;

class KoSwitchLabels : public KoObject {
public:
    explicit KoSwitchLabels(KoProgram& program) : KoObject(program) {}
    KoSwitchLabels(const KoSwitchLabels&) = delete;
    KoSwitchLabels& operator=(const KoSwitchLabels&) = delete;
    ~KoSwitchLabels() override;

    SourceText& dump(SourceText& os) override;
    // Each label on a line of its own.
    SourceText& printSource(SourceText& os);

    void add(KoSwitchLabel* label) { labels_.append(label); }
    const RWTPtrDlist<KoSwitchLabel>& labels() const { return labels_; }

private:
    RWTPtrDlist<KoSwitchLabel> labels_; // owned
};
