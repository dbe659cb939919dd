#pragma once

#include "core/commands/PWCommandImp.h"

#include <memory>
#include <utility>

/// A shared handle of a command. An empty one means "no command" and answers every question with false.
class PWCommand {
public:
    PWCommand() = default;
    explicit PWCommand(std::shared_ptr<PWCommandImp> imp) : mImp(std::move(imp)) {}
    template <typename Imp, typename... Arguments>
    [[nodiscard]] static PWCommand Make(Arguments&&... arguments) {
        return PWCommand(std::make_shared<Imp>(std::forward<Arguments>(arguments)...));
    }

    explicit operator bool() const { return mImp != nullptr; }

    [[nodiscard]] bool Enabled() const { return mImp && mImp->Enabled(); }
    bool Execute() const { return mImp && mImp->Execute(); }
    /// An empty handle clears the item's check mark.
    bool Update(PWCommandUIObject& ui) const;

    [[nodiscard]] int GetContext() const { return mImp ? mImp->GetContext() : 0; }
    void SetContext(int context);

private:
    std::shared_ptr<PWCommandImp> mImp;
};
