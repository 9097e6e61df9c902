// Paths cut into their segments at every '/' or '\' (empty segments kept, so a leading '/' gives an empty
// first segment) and joined back with '/'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> splitPathSegments(std::string_view path);
// Segments first .. last-1 joined with '/'.
std::string joinPathSegments(const std::vector<std::string>& segments, size_t first, size_t last);
