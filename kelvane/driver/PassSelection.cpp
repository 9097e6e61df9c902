/*
 * Turns option letters into an ordered list of passes. One switch maps a letter to its passes, and
 * the shared append step adds each to the list and raises the tier counter it is given. Letters
 * take effect strictly from left to right, and the flag and mode set by one letter stay in force
 * for the letters after it.
 */
#include "driver/PassSelection.h"

std::string_view passClassName(Pass pass) {
    switch (pass) {
    case Pass::OxpProfiler:
        return "KoOxpProfiler";
    case Pass::AssignmentUnfolder:
        return "KoAssignmentUnfolder";
    case Pass::AssignmentRemover:
        return "KoAssignmentRemover";
    case Pass::DefVarMover:
        return "KoDefVarMover";
    case Pass::DefVarReplacer:
        return "KoDefVarReplacer";
    case Pass::OiuForProfiler:
        return "KoOiuForProfiler";
    case Pass::OcsProfiler:
        return "KoOcsProfiler";
    case Pass::OiuIfProfiler:
        return "KoOiuIfProfiler";
    case Pass::IfReplacer:
        return "KoIfReplacer";
    case Pass::OerProfiler:
        return "KoOerProfiler";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "";
}

void PassSelection::append(Pass pass, int& counter) {
    passes_.push_back(pass);
    ++counter;
}

void PassSelection::addLetter(char letter) {
    switch (letter) {
    case 'w':
        append(Pass::OxpProfiler, count1_);
        break;
    case 'y':
    case 'z':
    case 'v':
        // All three letters append the same pair, so count1_ grows by two. A v leaves the mode
        // alone: "yv" stays OnlyConstant, while "yz" ends as ExceptArray.
        append(Pass::AssignmentUnfolder, count1_);
        append(Pass::AssignmentRemover, count1_);
        unfolderSelected_ = true;
        if (letter == 'y')
            unfoldMode_ = UnfoldMode::OnlyConstant;
        else if (letter == 'z')
            unfoldMode_ = UnfoldMode::ExceptArray;
        break;
    case 'd':
        // Order matters: "vd" gives unfolder, remover, replacer, but "dv" gives mover, replacer,
        // unfolder, remover.
        if (!unfolderSelected_)
            append(Pass::DefVarMover, count1_);
        append(Pass::DefVarReplacer, count1_);
        break;
    case 'a':
        append(Pass::OiuForProfiler, count1_);
        break;
    case 'x':
        append(Pass::OcsProfiler, count1_);
        break;
    case 'b':
        append(Pass::OiuIfProfiler, count1_);
        break;
    case 'e':
        append(Pass::IfReplacer, count2_);
        break;
    case 'c':
        append(Pass::OerProfiler, count2_);
        break;
    default:
        break;
    }
}

void PassSelection::addLetters(std::string_view letters) {
    for (char letter : letters)
        addLetter(letter);
}
