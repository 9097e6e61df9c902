// The commands of the main window, by name: its menus, tool bars and keys, and the canvas's pop-up menus.
// The values are the menu resource ids the commands were defined with; the tool tips are keyed by them.
#pragma once

enum class AppCommand : int {
    None = 0, // a separator in a list of buttons

    // File
    NewModel = 32778,
    OpenModel = 32780,
    Save = 32771,
    SaveAs = 32779,
    ModelProperties = 32878,
    Print = 32879,
    PrinterSetup = 32880, // no handler: stays disabled
    Exit = 57665,

    // Edit
    Undo = 57643,
    Redo = 57644,
    Cut = 57635,
    Copy = 57634,
    Paste = 57637,
    Delete = 32776,
    SelectAll = 32868,
    CopyImage = 32893,
    EditText = 32836,
    QuickText = 32863,
    Properties = 32831,
    OpenInViewer = 32894,
    ZOrderFront = 32791,
    ZOrderBack = 32792,
    ZOrderTop = 32793,
    ZOrderBottom = 32794,
    MoveUp = 32798,
    MoveLeft = 32799,
    MoveDown = 32800,
    MoveRight = 32801,
    // The pop-up menu after a drag with the right button.
    DragCopy = 32839,
    DragMove = 32838,
    DragCancel = 32840,

    // View
    FileBar = 59392,
    PrimitiveBar = 32826,
    FunctionTree = 32876,
    DiagramBack = 32990,
    Zoom25 = 32875,
    Zoom50 = 32874,
    Zoom100 = 32848,
    Zoom200 = 32849,
    Zoom400 = 32850,
    Zoom800 = 32851,
    TransparentBackground = 32845,

    // Model generation, simulation, options, help
    GenerateModel = 32882,
    DefineSettings = 32889,
    SimulationSettings = 32892,
    SimulationRun = 32873,
    ToolPaths = 32891,
    About = 57664,

    // Tools of the primitive bar
    ToolSelect = 32775,
    ToolRotate = 32841,
    ToolText = 32790,
    ToolCircleText = 32811,
    ToolRectangleText = 32802,
    ToolRoundRectangleText = 32810,
    ToolDiamondText = 32812,
    ToolLine = 32773,
    ToolArrow = 32837,
    ToolCorneredLine = 32805,
    ToolGuideLine = 32834,
    ToolTransparentEllipse = 32865,
    ToolEllipse = 32808,
    ToolRectangle = 32774,
    ToolRoundRectangle = 32807,
    ToolDiamond = 32809,
    ToolImage = 32862,
    SpareTool = 32867, // the last button of the bar: no handler, stays disabled
};
