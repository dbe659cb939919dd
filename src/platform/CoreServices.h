#pragma once

namespace pw {

/// Gives the core what only the platform knows: the screen's resolution and a display for the progress of streams.
/// Called once the graphics and dialog factories are installed.
void ConnectCoreToPlatform();

} // namespace pw
