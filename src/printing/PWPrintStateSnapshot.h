#pragma once

#include "core/PWNoncopyable.h"
#include "platform/prefs/PWPrintSettings.h"

#include <memory>
#include <string>

class PWDocument;
class PWPrintSpecImp;

/// For the length of a scope a document prints whole and in order, whatever range and filters were last used.
/// The choice of colours and of the title page stays. The settings must not be saved meanwhile.
class [[nodiscard]] PWPrintStateSnapshot : pw::noncopyable {
public:
    explicit PWPrintStateSnapshot(const PWDocument& document);
    ~PWPrintStateSnapshot();

private:
    std::shared_ptr<PWPrintSpecImp> mSpec;
    std::string mPageRange;
    PWPrintSettings mSettings;
};
