#pragma once

#include "textengine/Types.h"

namespace textengine {
struct LineAdjustment;
struct LineDrawing;
struct PageDrawing;
struct RunDrawing;
enum class ParField : std::uint8_t;
template <typename Field>
class FieldMask;
} // namespace textengine

/// Leads the engine's calls to the virtual operations of the styled text that owns the engine text.
/// A text without such an owner gets the engine's own behaviour.
class PWEngineHooks {
public:
    /// The procedures that every style and paragraph record gets.
    static void InstallProcedures(textengine::Globals& globals);
    /// The hooks of one text.
    static void InstallHooks(textengine::TextRecord& text);

private:
    static void InstallLayoutHooks(textengine::TextRecord& text);
    static void InstallDrawingHooks(textengine::TextRecord& text);
    static void InstallChangeHooks(textengine::TextRecord& text);
    static void InstallStyleProcedures(textengine::StyleRecord& defaults);
    static void InstallParagraphProcedures(textengine::ParRecord& defaults);

    // Each text's own hooks.
    static void PWLineHook(textengine::TextRecord& text, const textengine::LineAdjustment& adjustment);
    static void PWInvisiblesHook(textengine::TextRecord& text, textengine::RunDrawing& run);
    static void PWPageEraseHook(textengine::TextRecord& text, const textengine::PageDrawing& page);
    static void PWScrollHook(textengine::TextRecord& text, textengine::Point distance);
    static void PWTextEditedHook(textengine::TextRecord& text, textengine::Offset offset, textengine::Offset delta);

    // The procedures of every style record.
    static void PWRunDrawHook(textengine::TextRecord& text, textengine::RunDrawing& run);
    /// True when it, or the engine after it, changed the style.
    static bool PWStyleFilterHook(textengine::TextRecord& text, textengine::StyleRecord& style,
                                  textengine::Offset offset);

    // The procedures of every paragraph record.
    static void PWLineBackgroundHook(textengine::TextRecord& text, const textengine::LineDrawing& line);
    static void PWLineExtrasHook(textengine::TextRecord& text, const textengine::LineDrawing& line);
    static void PWParagraphIdentityHook(textengine::TextRecord& text, textengine::ParRecord& paragraph);
    static void PWParagraphMessageHook(textengine::TextRecord* source, textengine::TextRecord& text,
                                       textengine::RecordMessage message, textengine::ParRecord& paragraph);
    static void PWParagraphDisposeHook(textengine::TextRecord& text, textengine::RecordMessage message,
                                       textengine::ParRecord& paragraph);
    static void PWParagraphCopyHook(textengine::TextRecord& text, const textengine::ParRecord& from,
                                    textengine::ParRecord& to);
    /// Keeps a paragraph's own space before at the same number of lines when its sheet changes size.
    static void PWParagraphSheetChangeHook(textengine::TextRecord& text, const textengine::ParRecord& sheet,
                                           textengine::ParRecord& paragraph,
                                           textengine::FieldMask<textengine::ParField>& following);
};
