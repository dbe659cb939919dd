#pragma once

class PWSpellCheckDocData;
class PWXML;
struct PWTypewiseLists;

/// "Typewise": the six completion lists, and the separators of a scene heading. A list that it lacks becomes empty;
/// a script without the node keeps what it has, and empty lists take those that a new script starts with.
class PWXMLTypewiseNode {
public:
    static void Read(PWXML& xml, PWTypewiseLists& lists);
    static void Write(PWXML& xml, const PWTypewiseLists& lists);
};

/// "SpellCheckIgnoreLists": the words and the stretches that are not to be checked. Ranges are cut to the text.
class PWXMLSpellCheckIgnoreListsNode {
public:
    static void Read(PWXML& xml, PWSpellCheckDocData& spelling, int textLength);
    static void Write(PWXML& xml, const PWSpellCheckDocData& spelling);
};
