// A parameter list in source order. The list does not own its parameters.
#pragma once

#include "model/KoObject.h"

class KoArgData;

class KoArgDatas : public KoObject {
public:
    explicit KoArgDatas(KoProgram& program) : KoObject(program) {}
    KoArgDatas(KoProgram& program, KoArgData* first);
    ~KoArgDatas() override = default;

    SourceText& dump(SourceText& os) override;
    // "(", the parameters separated by " , ", ")"; an empty list prints "()".
    SourceText& printSource(SourceText& os) const;

    void add(KoArgData* argument) { arguments_.append(argument); }
    RWTPtrDlist<KoArgData>& arguments() { return arguments_; }
    const RWTPtrDlist<KoArgData>& arguments() const { return arguments_; }

private:
    RWTPtrDlist<KoArgData> arguments_; // not owned
};
