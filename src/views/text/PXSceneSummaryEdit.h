#pragma once

#include "core/PWScopedHandler.h"
#include "views/text/PXStyledTextEdit.h"

#include <functional>
#include <list>

/// Tab pressed in a field among other fields: whoever moves the focus on marks it handled.
struct PXNavigatorEvent {
    QWidget* focused = nullptr;
    bool shift = false;
    bool handled = false;
};

/// The styled-text field of a scene's summary, and the base of a board item's text field. Tab goes to the
/// field's navigator subscribers first, and the whole program hears when editing begins and ends:
/// "Text begin editing" after the field's activation, "Text finished editing" after its deactivation.
class PXSceneSummaryEdit : public PXStyledTextEdit {
public:
    using NavigatorSubscriber = std::function<void(PXNavigatorEvent&)>;

    explicit PXSceneSummaryEdit(bool hideWhenDone, QWidget* parent = nullptr);

    /// Subscribers hear in the order they came, until one handles the event.
    [[nodiscard]] PWScopedHandler SubscribeNavigator(NavigatorSubscriber subscriber);
    /// Whether a subscriber handled it.
    bool PublishNavigatorEvent(PXNavigatorEvent& event);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::list<NavigatorSubscriber> mSubscribers;
};
