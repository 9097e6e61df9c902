// One data-flow connection of a diagram: a value leaves its source through an output port and enters its
// target through an input port. Links are made by the diagram stage (NodeBox::connect), routed and drawn
// by the grid, and freed with the nodes' program.
#pragma once

#include <string>
#include <string_view>
#include <utility>

class KoObject;

class KoLink {
public:
    // `requestedSource` is the node given to connect; `source` the one drawn in its place, if any.
    KoLink(int outPort, int inPort, KoObject* source, KoObject* requestedSource, KoObject* target);
    virtual ~KoLink() = default;

    virtual std::string_view className() const { return "KoLink"; }
    // The name the diagram gave the link; empty until then.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    KoObject* source() const { return source_; }
    KoObject* target() const { return target_; }
    KoObject* requestedSource() const { return requestedSource_; }
    int outPort() const { return outPort_; }
    int inPort() const { return inPort_; }
    // Column and lane of the link's vertical segment, -1 until the router sets them.
    int routeColumn() const { return routeColumn_; }
    int routeLane() const { return routeLane_; }
    void setRoute(int column, int lane) {
        routeColumn_ = column;
        routeLane_ = lane;
    }

private:
    std::string name_;
    KoObject* source_; // not owned
    KoObject* target_; // not owned
    int outPort_;
    int inPort_;
    KoObject* requestedSource_; // not owned
    int routeColumn_ = -1;
    int routeLane_ = -1;
};

// The kind letter and number at the start of an element id or a name ("S12..." gives 'S' and "12").
std::string kindAndNumber(std::string_view idOrName);
// The same part of the text, in place.
std::string_view kindAndNumberOf(std::string_view idOrName);
