#pragma once

#include "core/commands/PWContextMenu.h"

#include <QPoint>

#include <memory>
#include <optional>

/// A menu that only notes where it was asked to open, and is dismissed.
class MenuAtPoint final : public PWContextMenuFactory {
public:
    explicit MenuAtPoint(std::optional<QPoint>& shownAt) : mShownAt(shownAt) {}
    std::unique_ptr<PWContextMenuImp> CreateContextMenuImp() override {
        struct Imp final : PWContextMenuImp {
            std::optional<QPoint>& shownAt;
            explicit Imp(std::optional<QPoint>& at) : shownAt(at) {}
            PWContextMenuItem Show(const PWContextMenuItems& /*items*/, const PWGenericPoint<int>& point) override {
                shownAt = QPoint(point.x, point.y);
                return {};
            }
        };
        return std::make_unique<Imp>(mShownAt);
    }

private:
    std::optional<QPoint>& mShownAt;
};
