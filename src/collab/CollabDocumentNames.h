#pragma once

#include "document/PWDocument.h"

#include <string>

namespace collab {

/// The name without the part from its last "." on.
[[nodiscard]] inline std::string StripExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

/// The file's name, or the title when there is no file, without the extension.
[[nodiscard]] inline std::string GetDisplayName(const PWDocument& document) {
    const std::string file = document.GetFileSpec().GetFileName();
    return StripExtension(file.empty() ? document.GetTitle() : file);
}

} // namespace collab
