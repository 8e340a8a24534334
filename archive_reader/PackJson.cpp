/*
 * Writes a pack as JSON by appending to one string, with no tree built in between. PackJson goes
 * through the headings, tours and questions in order, WriteQuestion and WriteBlocks write the
 * nested parts, and JsonWriter places commas and escapes strings. The writer does not check
 * nesting: its callers must pair Open with Close and call Key or Element before a nested bracket.
 */
#include "PackJson.h"

#include <array>
#include <string_view>

namespace korvimo {

namespace {

// The keys, in the order they are written.
constexpr std::string_view HeadingKeys[HeadingCount] = {
    "title", "date", "editors", "info", "kind", "url", "copyright", "processed", "author",
};
// Indexed by the same number as a question's fields, so the order must follow theirs. A key left
// out at the end would still compile and be written as an empty name.
constexpr std::string_view FieldKeys[FieldCount] = {
    "text", "answer", "accepted", "rejected", "comment", "source", "author", "rating", "theme",
};
// A tour lists the keys it shares with the page's first ones first.
constexpr Heading TourOrder[HeadingCount] = {
    Heading::Title, Heading::Editors,   Heading::Info,      Heading::Date,   Heading::Kind,
    Heading::Url,   Heading::Copyright, Heading::Processed, Heading::Author,
};
constexpr char Hex[] = "0123456789abcdef";

// The bytes a JSON string inside a <script> element cannot hold as they are.
constexpr std::array<bool, 256> NeedsEscape = [] {
    // Bytes from 0x80 up stay false, so UTF-8 sequences pass through unchanged.
    std::array<bool, 256> needs{};
    for (int b = 0; b < 0x20; ++b) needs[b] = true;
    for (const char c : {'"', '\\', '<', '>', '&'}) needs[static_cast<unsigned char>(c)] = true;
    return needs;
}();

// first_ says whether the next item goes without a comma. In {"number":"1","tour":2}, Open sets
// it, so the first key has none; Key sets it again for the value; Value clears it, so "tour" gets
// its comma.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    // Writes no comma itself. Inside an array Element must come first, or two objects would stand
    // side by side with nothing between them.
    void Open(char bracket) {
        out_ += bracket;
        first_ = true;
    }
    void Close(char bracket) {
        out_ += bracket;
        // The closed object or array was itself an item, so what follows it needs a comma, even if
        // it was empty.
        first_ = false;
    }
    void Key(std::string_view key) {
        Separate();
        String(key);
        out_ += ':';
        first_ = true;  // the value follows without a comma
    }
    void Value(std::string_view text) {
        Separate();
        String(text);
        first_ = false;
    }
    void Number(int n) {
        Separate();
        out_ += std::to_string(n);
        first_ = false;
    }
    // A value starts where an array's next element or an object's next key would.
    void Element() {
        // Puts the comma between elements, then sets first_ so that the element's own start adds
        // no second one.
        Separate();
        first_ = true;
    }

private:
    void Separate() {
        if (!first_) out_ += ',';
    }
    // Runs of characters that need no escape go out whole.
    void String(std::string_view text) {
        out_ += '"';
        std::size_t run = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // Through unsigned char, as a plain char may be negative for non-ASCII bytes and would
            // index outside the table.
            const auto byte = static_cast<unsigned char>(c);
            if (!NeedsEscape[byte]) continue;
            out_.append(text, run, i - run);
            run = i + 1;
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (c == '\n') {
                out_ += "\\n";
            } else {
                out_ += "\\u00";
                out_ += Hex[byte >> 4];
                out_ += Hex[byte & 0xF];
            }
        }
        // The run after the last escape, or the whole text if nothing was escaped.
        out_.append(text, run);
        out_ += '"';
    }

    std::string& out_;
    bool first_ = true;
};

void WriteText(JsonWriter& json, std::string_view key, std::string_view value) {
    // The key goes with the value, so the page sees a missing key rather than an empty string.
    if (value.empty()) return;
    json.Key(key);
    json.Value(value);
}

void WriteBlocks(JsonWriter& json, const Blocks& blocks) {
    json.Open('[');
    for (const Block& block : blocks) {
        // Each block is an object whose key tells its kind. A block with empty text still gives
        // {}, so it keeps its place in the array.
        json.Element();
        json.Open('{');
        switch (block.kind) {
            case Block::Kind::Paragraph: WriteText(json, "p", block.text); break;
            case Block::Kind::Picture: WriteText(json, "pic", block.text); break;
            case Block::Kind::Sound: WriteText(json, "aud", block.text); break;
            case Block::Kind::Handout:
                json.Key("handout");
                // A handout holds a list of blocks of its own, so the nesting is as deep as the
                // data.
                WriteBlocks(json, block.handout);
                break;
        }
        json.Close('}');
    }
    json.Close(']');
}

void WriteQuestion(JsonWriter& json, const ArchiveQuestion& question) {
    json.Open('{');
    WriteText(json, "number", question.number);
    // A number has no empty form, so NoTour marks its absence.
    if (question.tour != ArchiveQuestion::NoTour) {
        json.Key("tour");
        json.Number(question.tour);
    }
    for (std::size_t i = 0; i < FieldCount; ++i) {
        if (question.fields[i].empty()) continue;
        json.Key(FieldKeys[i]);
        WriteBlocks(json, question.fields[i]);
    }
    json.Close('}');
}

}  // namespace

std::string PackJson(const ArchivePack& pack) {
    std::string out;
    JsonWriter json(out);
    json.Open('{');
    WriteText(json, "file", pack.file);
    for (std::size_t i = 0; i < HeadingCount; ++i) WriteText(json, HeadingKeys[i], pack.headings.values[i]);
    WriteText(json, "encoding", EncodingName(pack.encoding));
    if (!pack.tours.empty()) {
        json.Key("tours");
        json.Open('[');
        for (const ArchiveTour& tour : pack.tours) {
            json.Element();
            json.Open('{');
            for (const Heading heading : TourOrder)
                WriteText(json, HeadingKeys[static_cast<std::size_t>(heading)], tour.headings[heading]);
            json.Close('}');
        }
        json.Close(']');
    }
    if (!pack.questions.empty()) {
        json.Key("questions");
        json.Open('[');
        for (const ArchiveQuestion& question : pack.questions) {
            json.Element();
            WriteQuestion(json, question);
        }
        json.Close(']');
    }
    json.Close('}');
    return out;
}

}  // namespace korvimo
