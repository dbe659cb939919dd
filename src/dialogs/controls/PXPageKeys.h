#pragma once

class QTabWidget;

/// Ctrl+Tab turns the tabs to their next page and Ctrl+Shift+Tab to the one before, with the keys in a list of a page
/// too. The tabs turn by themselves for the keys that a control lets pass, and a list does not: on a page that opens
/// on one, the keys stopped there.
void KeepPageKeys(QTabWidget& tabs);
