#pragma once

#include <optional>

class PWScriptNoteMgr;
class PWXML;

// How older documents keep their notes. None of this is ever written.

/// "ScriptNoteDefinitions": the markers that notes were sorted by. There is always one at least.
class PWXMLScriptNoteDefinitionsNode {
public:
    static void Read(PWXML& xml, PWScriptNoteMgr& notes);
};

/// The current element, a "ScriptNote" that stands in the paragraph which starts at the anchor, or in none.
class PWXMLLegacyScriptNoteReader {
public:
    static void Read(PWXML& xml, PWScriptNoteMgr& notes, std::optional<int> anchor);
};

/// "UnanchoredScriptNotes". They go to the start of the script.
class PWXMLUnanchoredScriptNotesNode {
public:
    static void Read(PWXML& xml, PWScriptNoteMgr& notes);
    /// The first version of the format kept nothing of these that a note could be made of, so they are not read.
    [[nodiscard]] static int CountLeftOut(PWXML& xml);
};
