#pragma once

#include "core/commands/CommandId.h"

/// A command of the View menu that sets the text view's zoom.
struct ZoomCommand {
    CommandId id;
    int percent;
};

inline constexpr int kActualSizePercent = 100;
inline constexpr ZoomCommand kZoomCommands[] = {
    {CommandId::Zoom75, 75},   {CommandId::Zoom90, 90},   {CommandId::Zoom100, 100},
    {CommandId::Zoom125, 125}, {CommandId::Zoom150, 150}, {CommandId::Zoom175, 175},
    {CommandId::Zoom200, 200}, {CommandId::Zoom250, 250}, {CommandId::Zoom300, 300}};

/// Actual size for any other command.
[[nodiscard]] constexpr int GetZoomPercent(CommandId id) {
    for (const ZoomCommand& command : kZoomCommands) {
        if (command.id == id)
            return command.percent;
    }
    return kActualSizePercent;
}
