#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

/// One voice of a premium service, as its voice list describes it. Everything but the preview's path and failure is
/// set while the catalogue loads and then only read; those arrive later, from a download on another thread.
class PWPremiumActor {
public:
    /// In the order in which they were first sent; names normalised ("Use Case"), values as sent.
    using Labels = std::vector<std::pair<std::string, std::string>>;

    PWPremiumActor(std::string voiceID, std::string name) : mVoiceID(std::move(voiceID)), mName(std::move(name)) {}

    [[nodiscard]] const std::string& GetName() const { return mName; }
    [[nodiscard]] const std::string& GetVoiceID() const { return mVoiceID; }
    [[nodiscard]] const Labels& GetLabels() const { return mLabels; }
    /// The value of the label, or null.
    [[nodiscard]] const std::string* FindLabel(const std::string& name) const;
    /// A later label of a name already present is ignored.
    void AddLabel(std::string name, std::string value);
    [[nodiscard]] const std::string& GetService() const { return mService; }
    void SetService(std::string service) { mService = std::move(service); }
    void SetDescription(std::string description) { mDescription = std::move(description); }

    /// The description as sent, or else one made of the age, gender and accent: "Young female with american Accent".
    [[nodiscard]] std::string GetDescription() const;

    /// The local MP3 preview's full path; empty until one is known.
    [[nodiscard]] std::string GetSamplePath() const;
    void SetSamplePath(std::string path);
    /// Why the preview's download failed, as the writer is told it; empty while none has.
    [[nodiscard]] std::string GetPreviewFailure() const;
    void SetPreviewFailure(std::string text);

private:
    std::string mVoiceID;
    std::string mName;
    Labels mLabels;
    std::string mDescription;
    std::string mService;

    mutable std::mutex mSampleMutex;
    std::string mSamplePath;
    std::string mPreviewFailure;
};
