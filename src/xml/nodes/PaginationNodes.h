#pragma once

class PWLockedPageMgr;
class PWSPText;
class PWXML;

/// "LockedPages". Those that start outside a text of that length are dropped.
void ReadLockedPages(PWXML& xml, PWLockedPageMgr& pages, int textLength);
void WriteLockedPages(PWXML& xml, const PWLockedPageMgr& pages);

/// "MoresAndContinueds". A script without it gets the usual marks.
void ReadMoresAndContinueds(PWXML& xml, PWSPText& text);
void WriteMoresAndContinueds(PWXML& xml, const PWSPText& text);
