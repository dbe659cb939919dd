#pragma once

class PWChangeTracker;
class PWWriterManager;
class PWWriterMarkupTable;
class PWXML;

// Who made the tracked changes. The content refers to the markup, and that to the writers: so both are read before
// the content, and written after it.

/// "Writers". Only those whom the markup names are written.
class PWXMLWritersNode {
public:
    static void Read(PWXML& xml, PWWriterManager& writers);
    static void Write(PWXML& xml, const PWWriterManager& writers, const PWWriterMarkupTable& markup);
};

/// "WriterMarkup". Its state is read last, so that nothing which is read counts as a change.
class PWXMLWriterMarkupNode {
public:
    static void Read(PWXML& xml, PWWriterMarkupTable& markup);
    static void ReadState(PWXML& xml, PWChangeTracker& tracker);
    static void Write(PWXML& xml, const PWChangeTracker& tracker, const PWWriterMarkupTable& markup);
};
