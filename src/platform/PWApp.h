#pragma once

#include "core/PWNoncopyable.h"

#include <functional>
#include <memory>
#include <string>

class PWAutoSaveMgr;
class PWColor;
class PWFileSpec;

/// The application as the layers below it know it. There is one at a time, and none in most tests.
class PWApp : pw::noncopyable {
public:
    enum class State { Initializing = 0, Terminating = 1, Running = 2 };
    using ColorPickedCallback = std::function<void(PWColor&)>;

    /// Null while there is no application.
    [[nodiscard]] static PWApp* GetApp();
    /// "Penwick 13" and the like; just the name while there is no application.
    [[nodiscard]] static std::string DescribeProduct();
    virtual ~PWApp();

    /// Run Initialize() and Terminate(), unless that has been done already.
    void Startup();
    void Shutdown();
    [[nodiscard]] State GetState() const { return mState; }
    /// True until the application says that its start-up is over.
    [[nodiscard]] bool IsStartingUp() const { return mIsStartingUp; }
    void SetStartingUp(bool startingUp) { mIsStartingUp = startingUp; }

    /// Null before start-up and after shut-down.
    [[nodiscard]] PWAutoSaveMgr* GetAutoSaveMgr() const { return mAutoSaveMgr.get(); }
    /// What is to be done with the colour that the user picks next.
    [[nodiscard]] const ColorPickedCallback& GetColorPickedCallback() const { return mColorPickedCallback; }
    void SetColorPickedCallback(ColorPickedCallback callback) { mColorPickedCallback = std::move(callback); }

    virtual void Start() {}
    virtual void OnSessionStarted() {}
    virtual void OnMainWindowDestroyed() {}
    /// The idle work, which the scheduler calls. True while more is scheduled.
    virtual bool Idle();
    virtual void RefreshSystemColors();

    [[nodiscard]] virtual std::string GetDefaultFontName() const = 0;
    [[nodiscard]] virtual std::string GetVersionString() const = 0;
    [[nodiscard]] virtual std::string GetProductNameAndVersion() const = 0;

    /// False, and nothing is shown, when there is no such file.
    virtual bool OpenDocumentIfExists(const PWFileSpec& spec);
    virtual void OpenDocument(const PWFileSpec& spec) = 0;

protected:
    /// Becomes the application that GetApp() returns.
    PWApp();

    /// Overrides call these and add their own services.
    virtual void Initialize();
    virtual void Terminate();
    [[nodiscard]] virtual std::shared_ptr<PWAutoSaveMgr> CreateAutoSaveMgr() = 0;

private:
    ColorPickedCallback mColorPickedCallback;
    std::shared_ptr<PWAutoSaveMgr> mAutoSaveMgr;
    State mState = State::Running;
    bool mStarted = false;
    bool mIsStartingUp = true;
};
