#pragma once

class PWSPText;
class PWXML;

namespace pw::xml::v6 {

/// "ScriptNotes": every note with its anchor, each followed by its replies. It is read after the content.
///
/// A note in folded dual dialogue is anchored at the block, and has a subrange that counts through the columns as if
/// they were unfolded. The element also holds the settings of the notes' table, which files of earlier versions keep
/// in an earlier form.
class PWXMLScriptNoteNode {
public:
    static void Read(PWXML& xml, PWSPText& text);
    static void Write(PWXML& xml, const PWSPText& text);
};

} // namespace pw::xml::v6
