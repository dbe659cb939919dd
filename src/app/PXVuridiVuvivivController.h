#pragma once

#include "editing/compare/PWVuridiVuvivivController.h"

/// Script Compare in the window: asks for the file, and shows the result as a new, unsaved document.
class PXVuridiVuvivivController : public PWVuridiVuvivivController {
public:
    using PWVuridiVuvivivController::PWVuridiVuvivivController;

    [[nodiscard]] std::shared_ptr<PWSPDocument> CreateDocument() override;
    void Run() override;
};
