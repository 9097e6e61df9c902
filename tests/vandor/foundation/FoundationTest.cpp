/*
 * Builds the path of a fixture file by prefixing FIXTURE_DIR.
 */
#include "FoundationTest.h"

std::string fixturePath(const std::string& name) {
    return std::string(FIXTURE_DIR) + "/" + name;
}
