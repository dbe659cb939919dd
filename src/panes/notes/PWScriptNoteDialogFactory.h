#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>

class PWScriptNoteDialogController;

/// Makes the card of a note. The window layer installs the one that makes real cards; without it none opens.
class PWScriptNoteDialogFactory : public PWAbstractSingleton<PWScriptNoteDialogFactory> {
public:
    virtual ~PWScriptNoteDialogFactory() = default;

    [[nodiscard]] virtual std::shared_ptr<PWScriptNoteDialogController> CreateDialogController() = 0;
};
