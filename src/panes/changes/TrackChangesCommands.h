#pragma once

#include "core/commands/PWCommand.h"
#include "text/TextTypes.h"

class PWSPDocument;
class PWSPText;
class PWTrackChangesPopoverController;

/// The base of the commands on a script's tracked changes. They need the popover of the script's active window, and
/// are disabled without one.
class PWTrackedChangesCommandImp : public PWCommandImp {
public:
    PWTrackedChangesCommandImp(PWSPDocument& document, PWTrackChangesPopoverController* popover)
        : mDocument(document), mPopover(popover) {}

    bool Enabled() override;
    bool Update(PWCommandUIObject& ui) override;

protected:
    [[nodiscard]] PWSPText& GetText() const;

    PWSPDocument& mDocument;
    PWTrackChangesPopoverController* mPopover;
};

/// Turns tracking on or off. While changes remain, turning it off asks what is to become of them.
class PWTrackChangesCommand : public PWTrackedChangesCommandImp {
public:
    using PWTrackedChangesCommandImp::PWTrackedChangesCommandImp;

    /// In a collaboration session only the host switches tracking, for every writer at once.
    bool Enabled() override;
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

private:
    void SetTracking(bool on, bool accept);
};

enum class ChangeVerdict { Accept, Reject };

/// Settles the change that the popover shows, or else the one behind the caret.
class PWResolveTrackedChangeCommand : public PWTrackedChangesCommandImp {
public:
    bool Enabled() override;
    /// False when there is no such change.
    bool Execute() override;

protected:
    PWResolveTrackedChangeCommand(ChangeVerdict verdict, PWSPDocument& document,
                                  PWTrackChangesPopoverController* popover)
        : PWTrackedChangesCommandImp(document, popover), mVerdict(verdict) {}

private:
    ChangeVerdict mVerdict;
};

/// Settles every change, as one undo step.
class PWResolveAllTrackedChangesCommand : public PWTrackedChangesCommandImp {
public:
    bool Enabled() override;
    bool Execute() override;

protected:
    PWResolveAllTrackedChangesCommand(ChangeVerdict verdict, PWSPDocument& document,
                                      PWTrackChangesPopoverController* popover)
        : PWTrackedChangesCommandImp(document, popover), mVerdict(verdict) {}

private:
    ChangeVerdict mVerdict;
};

/// One of the resolving commands with its verdict fixed, for the menus and the popover's buttons.
template <typename Resolve, ChangeVerdict kVerdict>
class PWTrackedChangeVerdictCommand final : public Resolve {
public:
    PWTrackedChangeVerdictCommand(PWSPDocument& document, PWTrackChangesPopoverController* popover)
        : Resolve(kVerdict, document, popover) {}
};

/// Keeps the added text, or drops the deleted text, of one change; rejecting does the opposite.
using PWAcceptTrackedChangeCommand =
    PWTrackedChangeVerdictCommand<PWResolveTrackedChangeCommand, ChangeVerdict::Accept>;
using PWRejectTrackedChangeCommand =
    PWTrackedChangeVerdictCommand<PWResolveTrackedChangeCommand, ChangeVerdict::Reject>;
using PWAcceptAllTrackedChangesCommand =
    PWTrackedChangeVerdictCommand<PWResolveAllTrackedChangesCommand, ChangeVerdict::Accept>;
using PWRejectAllTrackedChangesCommand =
    PWTrackedChangeVerdictCommand<PWResolveAllTrackedChangesCommand, ChangeVerdict::Reject>;

class PWGoToTrackedChangeCommand : public PWTrackedChangesCommandImp {
public:
    PWGoToTrackedChangeCommand(WalkDirection direction, PWSPDocument& document,
                               PWTrackChangesPopoverController* popover)
        : PWTrackedChangesCommandImp(document, popover), mDirection(direction) {}

    bool Enabled() override;
    bool Execute() override;

private:
    WalkDirection mDirection;
};

/// Empty for an id that is none of theirs.
[[nodiscard]] PWCommand CreateTrackChangesCommand(CommandId id, PWSPDocument& document,
                                                  PWTrackChangesPopoverController* popover);
