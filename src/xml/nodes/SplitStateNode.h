#pragma once

class PWSPDocument;
class PWXML;

/// "SplitState": how the script's window is divided, and how its scenes and index cards show.
/// The arrangement goes through the document, from which its window takes it.
void ReadSplitState(PWXML& xml, PWSPDocument& document);
void WriteSplitState(PWXML& xml, const PWSPDocument& document);
