#include "collab/PWCollabMessages.h"

namespace collab {

PayloadWriter& PayloadWriter::WriteWriter(const PWWriter& writer) {
    mStream << writer.GetName() << writer.GetColor() << writer.GetID();
    return *this;
}

PayloadWriter& PayloadWriter::WriteWriters(const std::vector<PWWriter>& writers) {
    PWWriter::WriteList(mStream, writers);
    return *this;
}

PWColor PayloadReader::ReadColor() {
    PWColor color;
    mStream >> color;
    return color;
}

PWWriter PayloadReader::ReadWriter() {
    // The name goes into the shared script's list of writers, and wherever a change shows whose it is.
    auto name = CutToShow(Read<std::string>(), kMaxShownNameBytes);
    const PWColor color = ReadColor();
    auto id = Read<std::string>();
    return {std::move(name), color, std::move(id)};
}

std::vector<PWWriter> PayloadReader::ReadWriters() {
    // A count that the bytes cannot hold is refused before a writer is made: each takes two counts and a colour.
    constexpr int kLeastWriterBytes = 2 * 4 + 3 * 4;
    std::vector<PWWriter> writers;
    for (int count = mStream.ReadCount(kLeastWriterBytes); count > 0; --count)
        writers.push_back(ReadWriter());
    return writers;
}

std::string CutToShow(std::string text, std::size_t most) {
    static constexpr std::string_view kEllipsis = "\u2026";
    if (text.size() <= most)
        return text;
    std::size_t cut = most - kEllipsis.size();
    // Not inside a character: UTF-8's continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    text += kEllipsis;
    return text;
}

std::string EncodeTexts(std::initializer_list<std::string> texts) {
    PayloadWriter payload;
    for (const std::string& text : texts)
        payload << text;
    return payload.GetBytes();
}

std::string EncodeId(std::uint64_t id) {
    PayloadWriter payload;
    payload << id;
    return payload.GetBytes();
}

std::string EncodeFlag(bool flag) {
    PayloadWriter payload;
    payload << flag;
    return payload.GetBytes();
}

std::string EncodeNameAndFlag(const std::string& name, bool flag) {
    PayloadWriter payload;
    payload << name << flag;
    return payload.GetBytes();
}

std::string EncodeUser(const std::string& name, const PWColor& color, const std::string& writerId) {
    PayloadWriter payload;
    payload << name << color << writerId;
    return payload.GetBytes();
}

std::string EncodeUserAdd(const std::string& name, const PWColor& color, const PWWriter& writer) {
    PayloadWriter payload;
    payload << name << color;
    payload.WriteWriter(writer);
    return payload.GetBytes();
}

std::string EncodeWelcome(const std::string& version, const std::string& name, const PWColor& color,
                          const std::vector<PWWriter>& writers) {
    PayloadWriter payload;
    payload << version << name << color;
    payload.WriteWriters(writers);
    return payload.GetBytes();
}

} // namespace collab
