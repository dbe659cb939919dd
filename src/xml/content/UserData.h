#pragma once

#include "text/TextTypes.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

class PWStyledText;
class PWTagmarkNode;
class PWXML;
class PWXMLUserDataCollection;

// Elements of other programs, which are kept whole and written back. An attribute named "Offset" in a paragraph's
// points into that paragraph. In a file it does not count the embedded objects, which stand at `embedOffsets`.

/// Keeps each child of the name.
class PWXMLUserDataNodeReader {
public:
    static void Read(PWXML& xml, std::string_view name, PWXMLUserDataCollection& collection,
                     std::span<const int> embedOffsets = {});
};

/// Writes every kept element back.
class PWXMLUserDataNodeWriter {
public:
    static void Write(PWXML& xml, const PWXMLUserDataCollection& collection, std::span<const int> embedOffsets = {});
};

/// From the paragraph's start.
[[nodiscard]] std::vector<int> FindEmbedOffsets(const PWStyledText& text, const PWRange& paragraph);

/// The tree of the first item, whose root holds the kept element; null when there is none.
[[nodiscard]] std::shared_ptr<PWTagmarkNode> OpenFirstUserDataItem(const PWXMLUserDataCollection& collection);

/// From now on, items that come from a stream follow edits too.
void InstallUserDataItems();
