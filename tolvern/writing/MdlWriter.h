// Writes the whole model file: the model header with its fixed settings, the four defaults sections and,
// through MdlSystemWriter, the root system.
#pragma once

#include <cstddef>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

class Conversion;

// The C library's 24-character date form of `time` in local time ("Sun Sep 16 01:03:52 1973").
std::string creationDate(std::time_t time);

// Writes the model to `out`; `created` is the text of Created and LastModifiedDate, `topLevel` the
// model's topLevelSystems(). Throws Cancelled when the stop file appears while the systems are written,
// ModelTooLarge past `elementLimit` elements.
void writeModel(Conversion& model, const std::vector<bool>& topLevel, std::ostream& out, const std::string& created,
                size_t elementLimit = 1000000);

void writeBlockDefaults(std::ostream& out);
void writeBlockParameterDefaults(Conversion& model, std::ostream& out);
void writeAnnotationDefaults(std::ostream& out);
void writeLineDefaults(std::ostream& out);
