#pragma once

#include "core/PWAbstractSingleton.h"
#include "platform/graphics/GraphicsTypes.h"

#include <string>

/// Small feedback that needs no dialog. This base class, the default, is for running without windows and gives none.
class PWUserLiason : public PWAbstractSingleton<PWUserLiason> {
public:
    virtual ~PWUserLiason() = default;

    /// The installed liaison, or a silent one once the services have shut down.
    [[nodiscard]] static PWUserLiason& Get() {
        PWUserLiason* installed = GetInstance();
        return installed ? *installed : pw::Immortal<PWUserLiason>();
    }

    virtual void Beep() {}
    virtual void ShowStatusText(const std::string& /*text*/) {}
    /// Shows a line of text just above a point of the screen.
    virtual void ShowTip(const std::string& /*text*/, const PWPoint& /*point*/) {}
    virtual void HideTip() {}
};
