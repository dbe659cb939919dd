#pragma once

#include <string_view>

/// A short script, written by hand, that has every element of the document format.
extern const std::string_view kEveryNodeDocument;
