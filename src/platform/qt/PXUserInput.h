#pragma once

class QEvent;

/// Whether the event shows that the writer is at work: a key or button going down, or the wheel turning.
/// Moving the mouse, letting go and a double click of the right button do not count.
[[nodiscard]] bool IsUserInputMessage(const QEvent& event);
