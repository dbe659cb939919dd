#pragma once

#include "platform/files/PWFileSpec.h"

#include <string>
#include <vector>

class PWSPDocument;

/// Puts one script together from several files, which stay as they are.
class PWFileCombiner {
public:
    /// The chosen files follow the first in the order of their paths, each once.
    PWFileCombiner(PWFileSpec first, const std::vector<std::string>& chosenPaths);

    [[nodiscard]] const PWFileSpec& GetFirstSource() const { return mFirst; }
    /// Those after the first.
    [[nodiscard]] const std::vector<PWFileSpec>& GetSources() const { return mSources; }
    void SetSources(std::vector<PWFileSpec> sources) { mSources = std::move(sources); }
    /// The names of those that are open with unsaved changes.
    [[nodiscard]] std::vector<std::string> GetUnsavedSources() const;
    [[nodiscard]] static std::string GetShownName(const PWFileSpec& file);

    /// Appends every script, with its characters and whatever elements the destination lacks. Tracked changes arrive
    /// accepted. A file that is no script, or cannot be read, throws.
    void CombineInto(PWSPDocument& destination) const;

private:
    PWFileSpec mFirst;
    std::vector<PWFileSpec> mSources;
};
