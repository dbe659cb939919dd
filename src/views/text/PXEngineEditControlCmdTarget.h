#pragma once

#include "views/text/PXEngineCmdTarget.h"

/// The command target of a board item's text field: the text target, and the character styles and colours of the
/// Style menu and the Font panel, so that a focused card's text is formatted as the script's is.
class PXEngineEditControlCmdTarget : public PXEngineCmdTarget {
public:
    explicit PXEngineEditControlCmdTarget(PWStyledText& text);

    /// The style bits that each style command toggles.
    struct StyleCommand {
        CommandId id;
        std::int64_t bits;
    };
    static const StyleCommand kStyleCommands[13];
};
