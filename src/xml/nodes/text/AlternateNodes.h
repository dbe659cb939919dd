#pragma once

class PWAltManager;
class PWChangeTracker;
class PWSPParagraphRun;
class PWXML;

/// "AltCollection": the texts of all alternate lines, by id. The tracker may be null.
class PWXMLAltCollectionNode {
public:
    static void Read(PWXML& xml, PWAltManager& alternates, PWChangeTracker* tracker);
    static void Write(PWXML& xml, const PWAltManager& alternates);
};

/// "Alts", in a paragraph: the ids of its alternate lines. The reader takes the current element, and gives each id
/// an empty text until the collection is read.
class PWXMLAltIdsReader {
public:
    static void Read(PWXML& xml, PWSPParagraphRun& paragraph, PWAltManager& alternates);
};

void WriteAlts(PWXML& xml, const PWSPParagraphRun& paragraph);
