#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>

/// Shows how far a long read or write has come. Runs nest.
class PWStreamProgress {
public:
    enum class Activity { Reading, Writing };

    virtual ~PWStreamProgress() = default;

    virtual void StartProgress(Activity activity, int maximum) = 0;
    virtual void UpdateProgress(int position) = 0;
    virtual void StopProgress() = 0;
};

/// Gives streams their progress display. While none is installed they work without one.
class PWStreamProgressFactory : public PWAbstractSingleton<PWStreamProgressFactory> {
public:
    virtual ~PWStreamProgressFactory() = default;

    [[nodiscard]] virtual std::unique_ptr<PWStreamProgress> CreateProgress() = 0;
};
