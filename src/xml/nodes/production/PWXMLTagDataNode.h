#pragma once

class PWTagManager;
class PWXML;

/// "TagData": the categories, their tags, and the tags that each number in the text stands for.
/// An entry that is damaged costs only itself. Reading ends with `PWTagManager::FinishReading`, element or not.
class PWXMLTagDataNode {
public:
    static void Read(PWXML& xml, PWTagManager& tags);
    static void Write(PWXML& xml, const PWTagManager& tags);
};
