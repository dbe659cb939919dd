#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class PWSPDocument;

/// The element and the text of each paragraph of a saved script's content, in order, the text as the file keeps it.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> SavedParagraphs(const std::string& xml);

/// The titles of a saved script's beats, in the order the file lists them.
[[nodiscard]] std::vector<std::string> BeatTitles(const std::string& xml);

/// Reads a script file as the program opens it, laid out on pages (which takes fonts); fails the test if it can't.
[[nodiscard]] std::shared_ptr<PWSPDocument> ReadScriptFile(const std::string& path);
