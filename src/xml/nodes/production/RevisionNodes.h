#pragma once

class PWDeletionMgr;
class PWRevisionMgr;
class PWXML;

/// "Revisions": the revision sets, and how they show.
class PWXMLRevisionsNode {
public:
    static void Read(PWXML& xml, PWRevisionMgr& revisions);
    static void Write(PWXML& xml, PWRevisionMgr& revisions);
};

/// "DeletedText": where text was deleted in revision mode. A place beyond the text moves to its end.
class PWXMLDeletedTextNode {
public:
    static void Read(PWXML& xml, PWDeletionMgr& deletions, int textLength);
    static void Write(PWXML& xml, PWDeletionMgr& deletions);
};
