#pragma once

#include <memory>

class PWFileSpec;
class PWSPDocument;

/// Reads a script or a template, unseen, for another script to take settings from.
/// Null for a file that holds no script; a file that cannot be read throws.
[[nodiscard]] std::shared_ptr<PWSPDocument> ReadSettingsSource(const PWFileSpec& file);
