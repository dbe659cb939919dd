#pragma once

class PWSPText;
class PWXML;

/// "ScriptNotes": every note with its anchor, each followed by its replies. It is read after the content.
///
/// A note in folded dual dialogue is anchored at the block, and has a subrange that counts through the columns as if
/// they were unfolded.
void ReadScriptNotes(PWXML& xml, PWSPText& text);
void WriteScriptNotes(PWXML& xml, const PWSPText& text);
