#pragma once

#include "platform/files/PWFileSpec.h"

#include <string>

/// The template that File > New starts from: the one that the writer's project format chose, kept in the local
/// settings, else the screenplay.
namespace PWDefaultTemplate {

inline constexpr char kKey[] = "Default Template";
inline constexpr char kScreenplay[] = "Script/Screenplay.pwxt";

/// The program's template of the format, found by its folder and its name without extension; empty when there
/// is none.
[[nodiscard]] std::string FindFormatTemplate(int format);
/// Makes the format's template the default, where the program has one; otherwise the default stays.
void SetForFormat(int format);
/// The chosen template while its file exists, else the screenplay.
[[nodiscard]] PWFileSpec Get();

} // namespace PWDefaultTemplate
