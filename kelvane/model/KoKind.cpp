/*
 * Turns a kind known only at run time into the constant kind set of its class, with one switch
 * case generated per listed node kind.
 */
#include "model/KoKind.h"

#include "model/KoNodeHeaders.h"

KoKindSet kindSetOf(KoKind kind) {
    switch (kind) {
#define KO_NODE(kind, folder)                                                                                \
    case KoKind::kind:                                                                                       \
        return kind::staticKinds;
#define KO_SHARED_NODE(kind, folder) KO_NODE(kind, folder)
#include "model/KoNodeKinds.def"
    // KoObject and count land here.
    default:
        return KoObject::staticKinds;
    }
}
