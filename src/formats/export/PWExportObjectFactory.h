#pragma once

#include "core/PWAbstractSingleton.h"
#include "formats/export/PWExportObject.h"

#include <string_view>

/// The type identifiers of the formats that export objects write.
namespace exporttypes {
inline constexpr std::string_view kPlainText = "public.text";
inline constexpr std::string_view kLayoutText = "com.penwick.layout.text";
inline constexpr std::string_view kScriptBasedEditing = "com.penwick.asbe.txt";
inline constexpr std::string_view kHTML = "public.html";
inline constexpr std::string_view kFileConverter = "com.penwick.fcf";
inline constexpr std::string_view kRTF = "public.rtf";
inline constexpr std::string_view kTabDelimited = "com.penwick.tabdelimited.txt";
inline constexpr std::string_view kScheduling = "com.penwick.sex";
} // namespace exporttypes

class PWExportObjectFactory : public PWAbstractSingleton<PWExportObjectFactory> {
public:
    virtual ~PWExportObjectFactory() = default;

    /// An unknown type is written as plain text. The job's store may be a file or memory.
    [[nodiscard]] virtual std::unique_ptr<PWExportObject> Create(std::string_view type, const PWExportJob& job) const;
};
