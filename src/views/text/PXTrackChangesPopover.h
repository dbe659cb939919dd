#pragma once

class PXPopover;
class QLabel;

/// The controls of the popover that says who made a tracked change, when, and what it was. The popover owns them.
/// No button takes the focus: the menus have keys for all that they do.
struct PXTrackChangesPopover {
    enum class Command { Accept = 1, Reject, Previous, Next };

    /// Lays them out in the popover, whose delegate hears the buttons' commands.
    explicit PXTrackChangesPopover(PXPopover& popover);

    QLabel* name;
    QLabel* time;
    QLabel* contents;
};
