// Re-routing of an analyser connection when one of its blocks moves: the wires stay orthogonal and
// attached. A block group asks the document's router before its own children move.
#pragma once

class ConnectGroupPrim;

class ConnectionRouting {
public:
    virtual ~ConnectionRouting() = default;
    // movedIsStart: the moved block is the connection's start block. True when the connection changed.
    virtual bool Reroute(ConnectGroupPrim& connection, int dx, int dy, bool movedIsStart) = 0;
};
