// Keeps the simulation marks of the open drawing in the simulation data before another drawing replaces
// it, so that they are drawn again when the file is opened later.
#pragma once

class CLumasetApp;

// Replaces the record named after the open drawing's path with the drawing's framed texts, monitor figures
// and the wires between them and variable blocks; a drawing without such wires leaves no record.
void BuildFuncData(CLumasetApp& app);
