#pragma once

/// Fills in what the lower layers ask of the window layers: dialogs, menus, and where the writer is working.
void InstallWindowLayerServices();
