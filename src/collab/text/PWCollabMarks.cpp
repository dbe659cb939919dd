#include "collab/text/PWCollabMarks.h"

#include "collab/PWCollabController.h"
#include "collab/PWCollabFactory.h"
#include "core/color/PWColor.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/TextRecord.h"
#include "textengine/device/Canvas.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Pages.h"
#include "textengine/model/Runs.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>

using textengine::Rect;
using textengine::TextAttribute;

namespace {

void FillBar(textengine::Canvas& canvas, const Rect& bar, textengine::Point offset, const PWColor& colour) {
    canvas.FillRect(textengine::ToFineRect(textengine::OffsetRect(bar, offset)), PWColorToEngineColor(colour));
}

int PointSize(const textengine::StyleRecord& style) {
    // 16.16 points; 0 stands for twelve.
    const int points = style.pointSize >> 16;
    return points > 0 ? points : 12;
}

PWColor UserColour(const PWSessionUser& user) {
    return user.color ? *user.color : PWColor::kUnset;
}

PWCollabController* SessionController() {
    const PWCollabFactory* factory = PWCollabFactory::GetInstance();
    return factory ? factory->FindController().get() : nullptr;
}

} // namespace

bool PWCanDrawCollabMarks(const textengine::TextRecord* text) {
    return text != nullptr && !text->attributes.Has(TextAttribute::SharedDevice) &&
           !text->attributes.Has(TextAttribute::ForeignDevice);
}

std::optional<Rect> PWCollabCaretBar(textengine::TextRecord& text) {
    if (!PWCanDrawCollabMarks(&text) || text.attributes.Has(TextAttribute::NoCaret) ||
        text.attributes2.Has(textengine::TextAttribute2::SettingSelection) || !text.device.window)
        return std::nullopt;
    const textengine::SelectionPoint& point = text.selection.points.front();
    const auto [line, position] = textengine::LocateOffsetInLine(text, point);
    const textengine::StyleRecord& style = textengine::GetStyleRecordAt(text, std::max(point.offset - 1, 0));
    const Rect area = textengine::GetAreaRect(text, line.area);
    int left = textengine::RoundCoordinate(position) - 1;
    if (left >= area.right)
        left = area.right - 1;
    if (left < area.left)
        left = area.left;
    const int top = line.Baseline() - style.ascent;
    return Rect{top, left, top + style.ascent + style.descent, left + kCollabBarWidth};
}

Rect PWDrawCollabCaret(textengine::TextRecord& text, textengine::Canvas& canvas, textengine::Point offset,
                       const PWColor& colour) {
    const std::optional<Rect> bar = PWCollabCaretBar(text);
    if (!bar)
        return {};
    FillBar(canvas, *bar, offset, colour);
    return *bar;
}

Rect PWCollabCaretHook(textengine::TextRecord& text, textengine::Canvas& canvas, textengine::Point offset) {
    const PWCollabController* controller = SessionController();
    return PWDrawCollabCaret(text, canvas, offset, controller ? controller->GetOwnColour() : PWColor::kUnset);
}

std::optional<Rect> PWCollabWriterMarkRect(textengine::TextRecord& text, int offset) {
    if (offset < 0 || offset > text.size)
        return std::nullopt;
    const Rect box = textengine::OffsetToRect(text, offset);
    const int size = PointSize(textengine::GetStyleRecordAt(text, offset));
    return Rect{box.bottom - size, box.left - 1, box.bottom, box.left - 1 + kCollabBarWidth};
}

void PWDrawCollabWriterMark(textengine::TextRecord& text, const PWSessionUsers& users, std::uint64_t writerId,
                            textengine::Canvas& canvas, textengine::Point offset) {
    if (!PWCanDrawCollabMarks(&text))
        return;
    const auto found = users.find(writerId);
    if (found == users.end() || !found->second)
        return;
    PWSessionUser& user = *found->second;
    const PWCollabCursor& cursor = user.cursors.try_emplace(0).first->second;
    if (!cursor.IsSet())
        return;
    if (const std::optional<Rect> mark = PWCollabWriterMarkRect(text, cursor.range.start))
        FillBar(canvas, *mark, offset, UserColour(user));
}

void PWDrawCollabLineMarks(textengine::TextRecord& text, const textengine::LineDrawing& drawing,
                           const PWSessionUsers& users, std::uint64_t localId) {
    const textengine::Line& line = drawing.line;
    // The end of the text belongs to the last line; every other line ends where the next begins.
    const bool lastLine = line.end >= text.size;
    for (const auto& [id, user] : users) {
        if (id == localId || !user)
            continue;
        const auto cursor = user->cursors.find(0);
        if (cursor == user->cursors.end() || !cursor->second.IsSet())
            continue;
        const int at = cursor->second.range.start;
        if (at >= line.begin && (at < line.end || (lastLine && at == line.end)))
            PWDrawCollabWriterMark(text, users, id, drawing.canvas, drawing.offset);
    }
}

void PWCollabMarkLineHook(textengine::TextRecord& text, const textengine::LineDrawing& drawing) {
    const PWCollabController* controller = SessionController();
    if (!controller || !controller->IsInSession())
        return;
    // A copy, sharing the writers' records, so that a session changing its writers leaves this walk alone.
    const PWSessionUsers users = controller->GetUsers();
    PWDrawCollabLineMarks(text, drawing, users, controller->GetSessionId());
}
