#pragma once

#include "textengine/Types.h"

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
};
