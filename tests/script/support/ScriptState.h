#pragma once

#include <string>

class PWSPText;

/// All that undo has to bring back, one paragraph to a line: elements, formats, marks, paragraph data, the columns of
/// dual dialogue, deletion marks, locked pages and notes.
[[nodiscard]] std::string DescribeState(PWSPText& text);
