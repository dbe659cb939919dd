#pragma once

#include "platform/files/PWFileSpec.h"

#include <memory>
#include <string>
#include <vector>

class PWSPDocument;

/// Puts one script together from several files, which stay as they are. The platform's half makes the document that
/// receives them.
class PWFileCombiner {
public:
    explicit PWFileCombiner(std::shared_ptr<const PWFileSpec> first) : mFirst(std::move(first)) {}
    virtual ~PWFileCombiner() = default;

    /// Makes the new script from the first source and the others in order.
    virtual void Combine() = 0;

    void ClearSources() { mSources.clear(); }
    void AddSource(PWFileSpec file) { mSources.push_back(std::move(file)); }

    /// The chosen files that are to follow the first: in the byte order of their full paths, each once, and never
    /// the first itself.
    [[nodiscard]] static std::vector<PWFileSpec> SelectSources(const PWFileSpec& first,
                                                               const std::vector<std::string>& chosenPaths);
    /// The names of the open documents with unsaved changes that are among the files.
    [[nodiscard]] static std::vector<std::string> FindUnsaved(const std::vector<PWFileSpec>& files);
    /// A file's name up to where ".pwx" last occurs in it.
    [[nodiscard]] static std::string GetShownName(const std::string& fileName);

    /// Appends every script, with its characters and whatever elements the destination lacks. Tracked changes arrive
    /// accepted. A file that is no script, or cannot be read, throws.
    void CombineInto(PWSPDocument& destination) const;

private:
    std::shared_ptr<const PWFileSpec> mFirst;
    /// Those after the first, which their owner clears and fills.
    std::vector<PWFileSpec> mSources;
};
