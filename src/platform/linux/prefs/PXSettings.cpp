#include "platform/linux/prefs/PXSettings.h"

#include "core/strings/Ascii.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <optional>
#include <sstream>

namespace {

/// In the order of PXSettings::Value's alternatives.
constexpr std::string_view kTypeNames[] = {"text:", "int:", "int64:", "binary:"};
constexpr std::string_view kReserved = "%=[]";
constexpr int kHexadecimal = 16;
constexpr size_t kDigitsPerByte = 2;

template <typename Integer>
std::optional<Integer> ParseInteger(std::string_view text, int base = 10) {
    Integer number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

enum class Content { Text, Bytes };

std::string Escape(std::string_view raw, Content content = Content::Text) {
    std::string escaped;
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < ' ' || (content == Content::Bytes && byte > '~') || kReserved.find(c) != std::string_view::npos)
            escaped += fmt::format("%{:02X}", byte);
        else
            escaped += c;
    }
    return escaped;
}

std::string Unescape(std::string_view escaped) {
    std::string raw;
    for (size_t at = 0; at < escaped.size(); ++at) {
        const auto byte = escaped[at] == '%'
                              ? ParseInteger<std::uint8_t>(escaped.substr(at + 1, kDigitsPerByte), kHexadecimal)
                              : std::nullopt;
        raw += byte ? static_cast<char>(*byte) : escaped[at];
        if (byte)
            at += kDigitsPerByte;
    }
    return raw;
}

struct ValueFormatter {
    std::string operator()(const std::string& text) const { return Escape(text); }
    std::string operator()(const PXSettings::Binary& binary) const { return Escape(binary.bytes, Content::Bytes); }
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
};

std::optional<PXSettings::Value> ParseValue(std::string_view text) {
    const auto& [textType, intType, int64Type, binaryType] = kTypeNames;
    const std::string_view data = text.substr(text.find(':') + 1);
    if (text.starts_with(textType))
        return Unescape(data);
    if (text.starts_with(intType))
        return ParseInteger<std::int32_t>(data);
    if (text.starts_with(int64Type))
        return ParseInteger<std::int64_t>(data);
    if (text.starts_with(binaryType))
        return PXSettings::Binary{Unescape(data)};
    return std::nullopt;
}

} // namespace

bool PXSettings::NameOrder::operator()(std::string_view a, std::string_view b) const {
    return std::ranges::lexicographical_compare(a, b, {}, ascii::ToLower, ascii::ToLower);
}

PXSettings PXSettings::Parse(std::string_view text) {
    PXSettings settings;
    Group* group = nullptr;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with('[')) {
            group = line.ends_with(']') ? &settings.CreateGroup(Unescape(line.substr(1, line.size() - 2))) : nullptr;
        } else if (const size_t equals = line.find('='); group && equals != std::string::npos) {
            if (auto value = ParseValue(line.substr(equals + 1)))
                group->insert_or_assign(Unescape(line.substr(0, equals)), std::move(*value));
        }
    }
    return settings;
}

std::string PXSettings::ToText() const {
    std::string text;
    for (const auto& [path, group] : groups) {
        text += fmt::format("[{}]\n", Escape(path));
        for (const auto& [name, value] : group)
            text +=
                fmt::format("{}={}{}\n", Escape(name), kTypeNames[value.index()], std::visit(ValueFormatter(), value));
    }
    return text;
}

const PXSettings::Group* PXSettings::FindGroup(std::string_view path) const {
    const auto found = groups.find(path);
    return found == groups.end() ? nullptr : &found->second;
}

const PXSettings::Value* PXSettings::Find(std::string_view path, std::string_view name) const {
    const Group* group = FindGroup(path);
    if (!group)
        return nullptr;
    const auto found = group->find(name);
    return found == group->end() ? nullptr : &found->second;
}

PXSettings::Group& PXSettings::CreateGroup(std::string_view path) {
    for (size_t end = path.find('\\'); end != std::string_view::npos; end = path.find('\\', end + 1))
        groups.try_emplace(std::string(path.substr(0, end)));
    return groups[std::string(path)];
}

void PXSettings::RemoveGroup(std::string_view path) {
    const std::string prefix = std::string(path) + '\\';
    const auto next = groups.lower_bound(prefix);
    const bool hasChild = next != groups.end() && !NameOrder()(prefix, next->first.substr(0, prefix.size()));
    if (!hasChild)
        groups.erase(std::string(path));
}
