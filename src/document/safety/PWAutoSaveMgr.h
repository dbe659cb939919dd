#pragma once

#include "core/PWNoncopyable.h"
#include "core/scheduling/PWClock.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "core/streams/PWStreamObject.h"

#include <cstdint>
#include <optional>

/// Saves the open documents once they have held unsaved work for the interval, at the next pause in typing.
/// It does not wake a program in which there is nothing to save.
class PWAutoSaveMgr final : public PWStreamObject, private PWPeriodicAction, pw::noncopyable {
public:
    /// The open documents, as the application has them.
    class Documents {
    public:
        virtual ~Documents() = default;

        [[nodiscard]] virtual bool HasUnsavedWork() const = 0;
        /// False while saving would be unsafe or unwelcome: during start-up, a drag, or a dialog.
        [[nodiscard]] virtual bool CanAutoSaveNow() const = 0;
        virtual void AutoSave() = 0;
    };

    /// How long the user must be idle, in milliseconds.
    static constexpr int kPause = 2000;
    static constexpr int kMaxInterval = 60;

    /// Loads the stored settings. `documents` outlives the manager.
    explicit PWAutoSaveMgr(Documents& documents);

    /// Each setter takes effect, and is stored, at once.
    [[nodiscard]] bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool GetAskBeforeSaving() const { return mAskBeforeSaving; }
    void SetAskBeforeSaving(bool ask);
    /// In minutes.
    [[nodiscard]] int GetInterval() const;
    void SetInterval(int minutes);

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    void PerformAction() override;
    void WaitForPause();
    void WakeIn(PWTicks delay);
    bool UserAgrees();
    void Store() const;

    Documents& mDocuments;
    bool mEnabled = true;
    bool mAskBeforeSaving = false;
    std::int32_t mInterval = 2;

    /// The first pause at which the present unsaved work was seen.
    std::optional<PWTicks> mUnsavedSince;
    bool mSaving = false;
    std::optional<PWPeriodicFunction> mWakeAction;
    PWPeriodicActionFactory::Invoker mWakeInvoker;
    PWPeriodicActionFactory::Invoker mPauseInvoker;
};
