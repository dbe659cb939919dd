#pragma once

class QObject;

/// A window of our own that is neither a dialog nor a main window, as a screen reader takes it: Qt reads a plain
/// top-level widget as a panel, with no window around what it holds, where the main window and the dialogs read as
/// windows of their own.
namespace PXWindowAccessible {

/// Has every top-level widget that `isOwn` accepts read as a window. Each kind of window registers once.
void Register(bool (*isOwn)(const QObject&));

} // namespace PXWindowAccessible
