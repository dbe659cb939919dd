#pragma once

class PWSPDocument;
class PWXML;

/// "SplitState": how the script's window is divided, and how its scenes and index cards show.
/// The arrangement goes through the document, from which its window takes it.
class PWXMLSplitStateReader {
public:
    static void Read(PWXML& xml, PWSPDocument& document);
};

/// Writes "SplitState".
class PWXMLSplitStateWriter {
public:
    static void Write(PWXML& xml, const PWSPDocument& document);
};
