#pragma once

class PWChangeTracker;
class PWWriterManager;
class PWWriterMarkupTable;
class PWXML;

// Who made the tracked changes. The content refers to the markup, and that to the writers: so both are read before
// the content, and written after it.

/// "Writers". Only those whom the markup names are written.
void ReadWriters(PWXML& xml, PWWriterManager& writers);
void WriteWriters(PWXML& xml, const PWWriterManager& writers, const PWWriterMarkupTable& markup);

/// "WriterMarkup". Its state is read last, so that nothing which is read counts as a change.
void ReadWriterMarkup(PWXML& xml, PWWriterMarkupTable& markup);
void ReadWriterMarkupState(PWXML& xml, PWChangeTracker& tracker);
void WriteWriterMarkup(PWXML& xml, const PWChangeTracker& tracker, const PWWriterMarkupTable& markup);
