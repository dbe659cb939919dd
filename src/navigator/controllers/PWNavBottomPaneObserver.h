#pragma once

#include "core/messaging/PWObserver.h"

/// The part of a bottom pane's controller that moves the active script pane when a table or a board asks for a
/// scene or a paragraph.
class PWNavBottomPaneObserver : public PWObserver {
public:
    ~PWNavBottomPaneObserver() override = default;

    /// "navigate scene", "navigate paragraph" and "scene double click"; nothing else.
    void Notify(const PWNotification& notification) override;
    virtual void NavigateToScene(const PWNotification& notification);
    /// A scene row goes to its scene, any other row selects the start of its paragraph.
    virtual void NavigateToParagraph(const PWNotification& notification);
    virtual void StartObservingNavigation();
    /// A scene chosen in the card or outline pane of a split window: the other panel goes to it and takes the keys.
    static void SceneDoubleClicked();

protected:
    PWNavBottomPaneObserver() = default;
};
