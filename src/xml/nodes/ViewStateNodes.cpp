#include "xml/nodes/ViewStateNodes.h"

#include "core/messaging/PWNotificationNames.h"
#include "document/PWDocument.h"
#include "text/PWStyledText.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/XMLValues.h"

#include <algorithm>

namespace {

constexpr int kFullSize = 100;
/// Beyond any screen.
constexpr int kMaxCoordinate = 100'000;

constexpr XMLWord<WindowMode> kModes[] = {
    {"Normal", WindowMode::Normal},
    {"Minimized", WindowMode::Minimized},
    {"Maximized", WindowMode::Maximized},
};

/// Inside the text, and inside neither an object nor a surrogate pair.
int FitOffset(const PWStyledText& text, int offset) {
    offset = std::clamp(offset, 0, text.GetLength());
    if (offset == 0)
        return 0;
    const PWRange character = text.GetAdjacentCharacterRange(offset - 1, WalkDirection::Forward);
    return character.end > offset ? character.start : offset;
}

} // namespace

void PWXMLTextStateNode::Read(PWXML& xml, PWStyledText& text) {
    const PWXMLReadNode node(xml, "TextState");
    const int zoom = xml.GetAttributeInt("Scaling");
    text.SetZoomPercent(zoom > 0 ? zoom : kFullSize);
    const PWRange stored = ParsePair(xml.GetAttribute("Selection"));
    const auto [start, end] = std::minmax({FitOffset(text, stored.start), FitOffset(text, stored.end)});
    text.SetSelection(PWRange(start, end), false);
    if (node)
        text.Post(notifications::kSelectionChanged);
    text.SetShowInvisibles(ParseYesNo(xml.GetAttribute("ShowInvisibles")));
}

void PWXMLTextStateNode::Write(PWXML& xml, const PWStyledText& text) {
    const PWXMLNewNode node(xml, "TextState");
    const PWRange selection = text.GetSelectionOffsets();
    xml.SetAttribute("Scaling", text.GetZoomPercent());
    xml.SetAttribute("Selection", FormatPair(selection.start, selection.end));
    xml.SetAttribute("ShowInvisibles", FormatYesNo(text.GetShowInvisibles()));
}

void PWXMLWindowStateNode::Read(PWXML& xml, PWDocument& document) {
    const PWXMLReadNode node(xml, "WindowState");
    const auto read = [&](std::string_view name) { return std::clamp(xml.GetAttributeInt(name), 0, kMaxCoordinate); };
    if (!node || read("Width") == 0 || read("Height") == 0)
        return;
    document.SetWindowState({PWRect::FromSize(read("Left"), read("Top"), read("Width"), read("Height")),
                             ParseWord(kModes, xml.GetAttribute("Mode")).value_or(WindowMode::Normal)});
}

void PWXMLWindowStateNode::Write(PWXML& xml, const PWDocument& document) {
    const PWXMLNewNode node(xml, "WindowState");
    const PWWindowState state = document.GetWindowState();
    xml.SetAttribute("Left", state.rect.x);
    xml.SetAttribute("Top", state.rect.y);
    xml.SetAttribute("Width", state.rect.width);
    xml.SetAttribute("Height", state.rect.height);
    xml.SetAttribute("Mode", FormatWord(kModes, state.valid ? state.mode : WindowMode::Normal));
}
