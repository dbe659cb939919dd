#pragma once

#include "text/embeds/PWEmbeddedRef.h"

#include <string>
#include <utility>

/// A scene's summary as older documents keep it: an invisible object in the heading.
class PWSceneSummaryEmbedRef : public PWEmbeddedRef {
public:
    explicit PWSceneSummaryEmbedRef(std::string summary)
        : PWEmbeddedRef(EmbedKind::SceneSummary), mSummary(std::move(summary)) {}
    /// A record whose summary is damaged gives an empty summary, and says so (`IsDamaged`).
    explicit PWSceneSummaryEmbedRef(const textengine::EmbedRef& record);

    [[nodiscard]] const std::string& GetSummary() const { return mSummary; }

protected:
    void ReadFields(PWIStream& stream) override;
    void WriteFields(PWOStream& stream) const override;

private:
    std::string mSummary;
};
