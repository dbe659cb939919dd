#pragma once

#include "core/streams/PWStreamIMP.h"
#include "core/streams/PWStreamObject.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class PWMemObject;
class PWStreamProgress;
class PWString;
class PWUUID;
template <typename T>
struct PWGenericDimension;
template <typename T>
struct PWGenericOffset;
template <typename T>
struct PWGenericPoint;
template <typename T>
struct PWGenericRange;
template <typename T>
struct PWGenericRect;

using PWMemObjectMap = std::unordered_map<std::string, std::unique_ptr<PWMemObject>>;

/// What input and output streams share: a store, which must outlive the stream, and a progress display.
class PWStreamBase {
public:
    PWStreamBase(const PWStreamBase&) = delete;
    PWStreamBase& operator=(const PWStreamBase&) = delete;
    virtual ~PWStreamBase();

    [[nodiscard]] int GetPosition() const { return mStore.GetPosition(); }
    void SetPosition(int position) { mStore.SetPosition(position); }
    [[nodiscard]] int GetSize() const { return mStore.GetSize(); }
    [[nodiscard]] bool AtEnd() const { return GetPosition() >= GetSize(); }
    [[nodiscard]] PWStreamIMP& GetStreamIMP() const { return mStore; }

    void StopProgress();
    /// Made on first use; null when the program shows no progress.
    [[nodiscard]] PWStreamProgress* GetProgressUpdater();

protected:
    explicit PWStreamBase(PWMemObject& memory);
    explicit PWStreamBase(PWStreamIMP& store);

    /// From now on every transfer is reported; returns the display, if there is one.
    PWStreamProgress* TurnProgressOn();
    void ReportProgress();

private:
    std::unique_ptr<PWStreamIMP> mOwnedStore;
    PWStreamIMP& mStore;
    std::unique_ptr<PWStreamProgress> mProgress;
    bool mProgressOn = false;
};
