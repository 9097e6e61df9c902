// The holder of the current tool mode (the main frame), as the canvas view sees it.
#pragma once

// Tool modes shared by the main frame and the canvas view.
enum ToolMode {
    ToolMode_Select = 0,
    ToolMode_Rotate = 1,
    ToolMode_ZoomPick = 2,
    ToolMode_Text = 3,
    ToolMode_RectangleText = 4,
    ToolMode_RoundRectangleText = 5,
    ToolMode_CircleText = 6,
    ToolMode_DiamondText = 7,
    ToolMode_Line = 8,
    ToolMode_Arrow = 9,
    ToolMode_CorneredLine = 10,
    ToolMode_GuideLine = 11,
    ToolMode_TransparentEllipse = 12,
    ToolMode_Rectangle = 13,
    ToolMode_RoundRectangle = 14,
    ToolMode_Ellipse = 15,
    ToolMode_Diamond = 16,
    ToolMode_Image = 18,
};

class ToolModeHost {
public:
    virtual ~ToolModeHost() = default;
    virtual int toolMode() const = 0;
    virtual void setToolMode(int mode) = 0;
};
