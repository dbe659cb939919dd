#pragma once

#include <string>
#include <string_view>
#include <vector>

// Servers' answers, read by the same code that reads them from the network, with the bytes standing in for the reply.

/// The premium voices' list, and then the speech of one of them.
void ReadVoiceList(std::string_view bytes);
[[nodiscard]] std::vector<std::string> VoiceListSeeds();
void ReadSpeechAnswer(std::string_view bytes);
[[nodiscard]] std::vector<std::string> SpeechAnswerSeeds();
/// An update feed signed by the key in the settings, so that it is read past its signature.
void ReadUpdateFeed(std::string_view bytes);
[[nodiscard]] std::vector<std::string> UpdateFeedSeeds();
/// A signature line, a key line and a feed: the check that decides whether the feed is read at all.
void CheckUpdateSignature(std::string_view bytes);
[[nodiscard]] std::vector<std::string> UpdateSignatureSeeds();
/// The analytics server's answer to a batch.
void ReadAnalyticsAnswer(std::string_view bytes);
/// The account's preferences, as the store answers them: lines of key, tab, value.
void ReadAccountPreferences(std::string_view bytes);
[[nodiscard]] std::vector<std::string> AccountPreferenceSeeds();
