#pragma once

#include <string>

/// XML with a few values changed, or elements dropped or copied elsewhere. Unlike changes to random bytes, these
/// leave it well-formed as a rule, and so reach the readers behind the parser.
[[nodiscard]] std::string MutateMarkup(std::string xml, unsigned seed);
