// What the diagram stage records on a node while it lays it out and draws it: the node's name on the
// diagram, its grid cell and pixel position, the sizes derived from its box text and the data-flow links
// to and from it. Plain data: the stages below the diagram neither read nor write it, and a copied node
// starts with an empty box.
#pragma once

#include "RWCString.h"
#include "model/KoLinkList.h"

struct KoDiagramBox {
    RWCString name; // the node name, empty until the diagram names the node
    int x = 0;      // pixel position of the node's grid cell
    int y = 0;
    int column = 0;
    int row = 0;
    KoLinkList inputs;  // links ending here, in connection order; the links are never freed
    KoLinkList outputs; // links starting here
    int widthCells = 0;
    int heightCells = 0;
    int labelLen = 0;
    int labelParts = 1; // 2 for a box split into two parts side by side
    int firstPartLen = 0;
    int secondPartLen = 0;
    int splitX = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    int offsetX = 0; // how far the row adjustment moved the node
    int offsetY = 0;
};
