/*
 * Cuts the leading letter and digits from ids and names, and sets up a link's ends and ports.
 */
#include "model/KoLink.h"

#include "model/KoObject.h"

#include <cctype>

std::string_view kindAndNumberOf(std::string_view idOrName) {
    if (idOrName.empty())
        return idOrName;
    // The first character is kept unchecked: "S12x" gives "S12" and "Sx" gives "S".
    size_t end = 1;
    while (end < idOrName.size() && std::isdigit(static_cast<unsigned char>(idOrName[end])))
        ++end;
    return idOrName.substr(0, end);
}

std::string kindAndNumber(std::string_view idOrName) {
    return std::string(kindAndNumberOf(idOrName));
}

KoLink::KoLink(int outPort, int inPort, KoObject* source, KoObject* requestedSource, KoObject* target)
    : source_(source), target_(target), outPort_(outPort), inPort_(inPort),
      requestedSource_(requestedSource) {}
