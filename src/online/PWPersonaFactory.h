#pragma once

#include "core/PWAbstractSingleton.h"
#include "online/PWPersona.h"

#include <memory>

/// Makes the first-run questionnaire; the window layer installs the one with a window.
class PWPersonaFactory : public PWAbstractSingleton<PWPersonaFactory> {
public:
    virtual ~PWPersonaFactory() = default;

    [[nodiscard]] virtual std::unique_ptr<PWPersona> CreatePersona() = 0;
};
