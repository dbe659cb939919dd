#pragma once

#include "core/commands/PWCommandUIObject.h"

/// Something the user can ask for. Execute and Update answer whether they dealt with the request.
class PWCommandImp {
public:
    virtual ~PWCommandImp() = default;

    virtual bool Enabled() { return true; }
    virtual bool Execute() { return false; }
    virtual bool Update(PWCommandUIObject& /*ui*/) { return false; }

    /// A value that whoever runs the command leaves for it, such as where a copy came from.
    [[nodiscard]] int GetContext() const { return mContext; }
    void SetContext(int context) { mContext = context; }

private:
    int mContext = 0;
};

/// A command that exists but is not available here. It keeps other handlers from running in its place.
class PWDisabledCommand : public PWCommandImp {
public:
    bool Execute() override { return true; }
    bool Update(PWCommandUIObject& ui) override {
        ui.Enable(false);
        return true;
    }
};
