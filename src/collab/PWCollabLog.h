#pragma once

#include <string>

namespace collab {

/// Writes a line to the error log, from any thread.
void LogLine(const std::string& text);

} // namespace collab
