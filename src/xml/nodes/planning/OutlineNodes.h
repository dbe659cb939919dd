#pragma once

class PWScript;
class PWSPText;
class PWXML;

/// "Outlines": whether the outline's paragraphs, and the structure lines, show.
void ReadOutlines(PWXML& xml, PWSPText& text);
void WriteOutlines(PWXML& xml, const PWSPText& text);

/// "TargetScriptLength": how many pages the writer aims at.
void ReadTargetScriptLength(PWXML& xml, PWScript& script);
void WriteTargetScriptLength(PWXML& xml, const PWScript& script);
