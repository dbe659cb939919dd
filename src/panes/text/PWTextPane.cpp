#include "panes/text/PWTextPane.h"

#include "core/PWImmortal.h"
#include "panes/keys/PWKeyHandlerFactory.h"
#include "text/PWStyledText.h"

#include <utility>

namespace {
constexpr double kBlinksPerSecond = 2;
}

PWTextPane::PWTextPane() : mKeyHandlers(std::make_unique<PWKeyHandlerFactory>()) {}

PWTextPane::~PWTextPane() = default;

PWTextInterface* PWTextPane::GetTextInterface() const {
    return GetStyledText();
}

PWScrollable* PWTextPane::GetScrollable() const {
    return GetStyledText();
}

void PWTextPane::SetKeyHandlerFactory(std::unique_ptr<PWKeyHandlerFactory> factory) {
    mKeyHandlers = factory ? std::move(factory) : std::make_unique<PWKeyHandlerFactory>();
}

void PWTextPane::ForwardKeyToText(PWKeyEvent& event) {
    if (PWStyledText* text = GetStyledText())
        text->HandleKeyEvent(event);
}

PWMouseListener& PWTextPane::GetMouseListener() const {
    return mMouseListener && GetStyledText() ? *mMouseListener : pw::Immortal<PWMouseListener>();
}

std::shared_ptr<PWMouseListener> PWTextPane::ExchangeMouseListener(std::shared_ptr<PWMouseListener> listener) {
    return std::exchange(mMouseListener, std::move(listener));
}

void PWTextPane::SelectRange(const PWRangeSpec& range, bool redraw) {
    if (PWStyledText* text = GetStyledText())
        text->SetSelection(range, redraw);
}

void PWTextPane::SetScrollPosition(const PWPoint& position) {
    // The text answers a new position with a notification, which leads back here.
    if (PWScrollable* scrollable = GetScrollable(); scrollable && scrollable->GetScrollPosition() != position)
        scrollable->SetScrollPosition(position);
}

void PWTextPane::ScrollBy(ScrollPart horizontal, ScrollPart vertical) {
    if (PWScrollable* scrollable = GetScrollable())
        scrollable->ScrollByParts(horizontal, vertical);
    SyncScrollPosition();
}

void PWTextPane::ScrollToValues(int horizontal, int vertical) {
    if (PWScrollable* scrollable = GetScrollable())
        scrollable->ScrollToPosition(horizontal, vertical);
    SyncScrollPosition();
}

void PWTextPane::SyncScrollPosition() {
    if (const PWScrollable* scrollable = GetScrollable())
        SetScrollPosition(scrollable->GetScrollPosition());
}

void PWTextPane::ScrollSelectionIntoView() {
    if (PWScrollable* scrollable = GetScrollable())
        scrollable->FollowCaret();
}

void PWTextPane::PerformAction() {
    if (PWStyledText* text = GetStyledText())
        text->OnSelectionChanged();
}

void PWTextPane::StartCaretTimer() {
    if (PWPeriodicActionFactory* factory = PWPeriodicActionFactory::GetInstance())
        mCaretTimer = factory->CreateTimerInvoker(this, kBlinksPerSecond);
}
