#pragma once

// The documents that were open when the program last ended, kept in the preferences.

#include "core/PWAbstractSingleton.h"
#include "platform/files/PWFileSpec.h"

#include <vector>

class PWDocument;

/// Knows the order of the documents' windows. This base keeps them in the order in which they were opened.
class PWWorkspaceHelper : public PWAbstractSingleton<PWWorkspaceHelper> {
public:
    virtual ~PWWorkspaceHelper() = default;

    /// How many windows lie in front of the document's.
    [[nodiscard]] virtual int GetStackingNumber(const PWDocument& /*document*/) const { return 0; }
};

/// The frontmost comes last, so that it is in front again once they have been opened.
void SaveWorkspaceFiles();
void ClearWorkspaceFiles();
[[nodiscard]] std::vector<PWFileSpec> ReadWorkspaceFiles();
/// True when any of them still exists.
bool OpenWorkspaceFiles();
