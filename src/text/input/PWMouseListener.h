#pragma once

class PWMouseEvent;

/// Anything that takes the mouse.
class PWMouseListener {
public:
    virtual ~PWMouseListener() = default;

    virtual void MouseDown(PWMouseEvent& /*event*/) {}
    virtual void MouseDragged(PWMouseEvent& /*event*/) {}
    virtual void MouseUp(PWMouseEvent& /*event*/) {}
    /// A move while no button is held.
    virtual void MouseMoved(PWMouseEvent& /*event*/) {}
};
