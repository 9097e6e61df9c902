// The data types a block of a model can give its output, and the conversions a simulator makes into them.
// A signal no block types is a double: that is what a model computes in unless it says otherwise, whatever
// C type the variable behind a data store had.
#pragma once

#include <optional>
#include <string>

struct ModelDataType {
    enum class Kind { Double, Single, Integer, Boolean };
    Kind kind = Kind::Double;
    int bits = 64;
    bool isUnsigned = false;

    static ModelDataType doubleType() { return {}; }
    bool isInteger() const { return kind == Kind::Integer; }
    bool operator==(const ModelDataType& other) const = default;
    std::string name() const; // "int32", "uint8", "boolean", "double" ...
};

// How a conversion to an integer type treats the fraction (RndMeth).
enum class Rounding { Zero, Floor, Ceiling, Nearest, Round, Convergent };

// The type a parameter names ("int16", "uint8", "boolean", "double", "single"), or nothing for an
// inherited or unknown type ("Inherit via back propagation", "auto", "sfix(16)").
std::optional<ModelDataType> dataTypeNamed(const std::string& name);
// The rounding a RndMeth value names; "Simplest" rounds toward zero when a floating value becomes an
// integer. Nothing for a name no simulator knows.
std::optional<Rounding> roundingNamed(const std::string& name);

// `v` as a simulator converts it to `type`: floating types keep it (single to float precision), boolean
// is 1 for anything but 0, an integer type rounds the fraction as `rounding` says, then either saturates to
// the type's range or wraps modulo 2^bits. NaN becomes 0 in an integer type.
long double convertTo(long double v, const ModelDataType& type, Rounding rounding, bool saturate);
