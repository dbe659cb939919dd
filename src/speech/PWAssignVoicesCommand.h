#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/commands/PWCommandImp.h"

class PWSPDocument;

/// Shows the voice sheet, in which characters get actors, the narrator is chosen and actors get voices. The window
/// layer supplies it.
class PWVoiceSheetFactory : public PWAbstractSingleton<PWVoiceSheetFactory> {
public:
    virtual ~PWVoiceSheetFactory() = default;

    /// Shows it modally over the script; true when the user confirmed it, which stores the changes.
    virtual bool EditVoices(PWSPDocument& document) = 0;
};

/// Opens the voice sheet of the script in front. Enabled while there is speech and a document that is neither
/// secured nor shared in a collaboration session.
class PWAssignVoicesCommand : public PWCommandImp {
public:
    /// Whether the sheet was opened.
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;
};
