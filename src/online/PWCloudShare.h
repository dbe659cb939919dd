#pragma once

#include "productivity/sprints/PWSprintMgr.h"

#include <string>

/// A message and a link that the writer shares on a social network.
class PWCloudShare {
public:
    PWCloudShare(std::string text, std::string link) : mText(std::move(text)), mLink(std::move(link)) {}
    virtual ~PWCloudShare() = default;

    /// Opens the network's page for posting; may be called again.
    virtual void Share() = 0;

protected:
    [[nodiscard]] const std::string& GetText() const { return mText; }
    [[nodiscard]] const std::string& GetLink() const { return mLink; }

private:
    const std::string mText;
    const std::string mLink;
};

/// A writing sprint's result, posted with the link after the text.
class PWTweetShare final : public PWCloudShare {
public:
    using PWCloudShare::PWCloudShare;

    /// Nothing without a text, whatever the link.
    void Share() override;
};

/// Posts a finished sprint's result as a tweet; the sprint window's share helper.
class PWSprintTweetShare final : public PWSprintShareHelper {
public:
    [[nodiscard]] bool CanShare() const override;
    void Share(const PWSprintShareRecord& record) override;
};
