#pragma once

/// Puts the statistics window and the sprint window in place of the core's factories.
void InstallProductivityWindows();
