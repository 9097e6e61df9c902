// One case group: its labels and the statements that follow them up to the next label or the end of the
// switch. Falling through into the next group is left to the statements (a group without break does).
#pragma once

#include "model/KoObject.h"

class KoBlock;
class KoSwitchLabels;

class KoCase : public KoObject {
public:
    KoCase(KoProgram& program, KoSwitchLabels* labels, KoBlock* body)
        : KoObject(program), labels_(labels), body_(body) {}
    KoCase(const KoCase&) = delete;
    KoCase& operator=(const KoCase&) = delete;
    ~KoCase() override;

    SourceText& dump(SourceText& os) override;
    // The labels, then the statements as a block.
    SourceText& printSource(SourceText& os);

    KoSwitchLabels* labels() const { return labels_; }
    KoBlock* body() const { return body_; }
    int labelCount() const;

private:
    KoSwitchLabels* labels_; // owned
    KoBlock* body_;          // owned; an empty block for labels that end the switch
};
