#include "model/KoLink.h"

#include "model/KoObject.h"

#include <cctype>

std::string kindAndNumber(std::string_view idOrName) {
    if (idOrName.empty())
        return std::string();
    size_t end = 1;
    while (end < idOrName.size() && std::isdigit(static_cast<unsigned char>(idOrName[end])))
        ++end;
    return std::string(idOrName.substr(0, end));
}

KoLink::KoLink(int outPort, int inPort, KoObject* source, KoObject* requestedSource, KoObject* target)
    : source_(source), target_(target), outPort_(outPort), inPort_(inPort),
      requestedSource_(requestedSource) {}
