#pragma once

class PWDeletionMgr;
class PWRevisionMgr;
class PWXML;

/// "Revisions": the revision sets, and how they show.
void ReadRevisions(PWXML& xml, PWRevisionMgr& revisions);
void WriteRevisions(PWXML& xml, PWRevisionMgr& revisions);

/// "DeletedText": where text was deleted in revision mode. A place beyond the text moves to its end.
void ReadDeletedText(PWXML& xml, PWDeletionMgr& deletions, int textLength);
void WriteDeletedText(PWXML& xml, PWDeletionMgr& deletions);
