#include "script/alternates/PWAltUndoObject.h"

#include "script/alternates/PWAltManager.h"
#include "script/text/PWSPText.h"

#include <array>

namespace {

/// In the order of the kinds.
constexpr std::array kStepNames{"Add Alt", "Remove Alt", "Next Alt", "Previous Alt", "Jump To Alt"};

/// What the manager holds under one id, which may be nothing.
class AltTextAtom : public PWUndoObject {
public:
    AltTextAtom(PWAltManager& manager, int id) : mManager(manager), mId(id), mText(manager.Get(id)) {}

    std::unique_ptr<PWUndoObject> Undo() override {
        auto inverse = std::make_unique<AltTextAtom>(mManager, mId);
        if (mText)
            mManager.Set(mId, mText);
        else
            mManager.Remove(mId);
        return inverse;
    }

    [[nodiscard]] bool IsEmpty() const override { return false; }

private:
    PWAltManager& mManager;
    int mId;
    std::shared_ptr<PWStyledText> mText;
};

} // namespace

std::string PWAltUndoObject::GetName() const {
    if (!IsAltKind(GetKind()))
        return PWPenwickEngineUndo::GetName();
    return kStepNames.at(static_cast<int>(GetKind()) - static_cast<int>(undokinds::kAddAlt));
}

void PWAltUndoObject::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    if (kind == kAltText)
        AppendAtom(std::make_shared<AltTextAtom>(GetScriptText().GetAltManager(), data.AsInt()));
    else
        PWPenwickEngineUndo::PrepareUndo(kind, data);
}
