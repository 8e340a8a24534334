/*
 * Checks that question files in several encodings load as if they had been written in
 * Windows-1251. Encoded() makes the files from UTF-8 literals; Load() sends them through the
 * reader into the shared question set and returns the encoding chosen, while Converted() reads the
 * byte stream below it, before lines and questions are made out. Between them the tests cover the
 * choice of encoding by marker and byte order mark, characters without a Windows-1251 byte, broken
 * sequences, and characters cut by block edges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodePages.h"
#include "CodePointDecoder.h"
#include "Cp1251.h"
#include "Cp1251Source.h"
#include "EncodingDetector.h"
#include "MemoryByteSource.h"
#include "QuestionFileReader.h"

namespace korvimo {
namespace {

using namespace std::string_literals;

// A u8 literal has char8_t elements, which std::string does not take; the bytes stay the same.
std::string Utf8(std::u8string_view text) { return {reinterpret_cast<const char*>(text.data()), text.size()}; }

// A plain decoder for the tests' own literals. It does not check its input, which must be valid
// UTF-8.
std::u32string CodePoints(std::u8string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // bytes to follow. К is D0 9A: D0 & 1F is 10, moved six bits up it is 400, and 1A from the
        // second byte makes U+041A.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = cp << 6 | (utf8[i + k] & 0x3F);
        out += cp;
        i += 1 + extra;
    }
    return out;
}

// The text in the given encoding, written out by hand so the reader's own
// conversion is not what makes the test's files.
std::string Encoded(TextEncoding encoding, std::u8string_view utf8) {
    std::string out;
    // Writes one 16-bit unit in the byte order of the encoding: U+041A is 1A 04 in UTF-16LE and 04
    // 1A in UTF-16BE.
    const auto unit16 = [&](char32_t unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        if (encoding == TextEncoding::Utf16Le)
            out += {low, high};
        else
            out += {high, low};
    };
    for (const char32_t cp : CodePoints(utf8)) {
        switch (encoding) {
            case TextEncoding::Utf8: break;
            case TextEncoding::Utf16Le:
            case TextEncoding::Utf16Be:
                if (cp >= 0x10000) {
                    // Beyond U+FFFF a character takes two units. For U+1F600 the rest is F600: its
                    // upper ten bits are 3D and its lower ten 200, which gives D83D DE00.
                    unit16(0xD800 + ((cp - 0x10000) >> 10));
                    unit16(0xDC00 + ((cp - 0x10000) & 0x3FF));
                } else {
                    unit16(cp);
                }
                // Goes on with the next character; a break would only leave the switch.
                continue;
            case TextEncoding::Koi8R:
            case TextEncoding::Cp866: {
                const auto& table = SingleByteCodePageOf(encoding)->upperHalf;
                int byte = cp < 0x80 ? static_cast<int>(cp) : -1;
                // Searches the table backwards, from character to byte: entry b belongs to byte
                // 0x80 + b. If nothing matches, byte stays -1 and the check below fails the test.
                for (int b = 0; b < 128 && byte < 0; ++b)
                    if (table[b] == cp) byte = 0x80 + b;
                EXPECT_GE(byte, 0) << "no byte for U+" << std::hex << static_cast<unsigned>(cp);
                out += static_cast<char>(byte);
                continue;
            }
            case TextEncoding::Windows1251: out += static_cast<char>(Cp1251ByteOf(cp)); continue;
        }
    }
    // UTF-8 needs no conversion, so the loop adds nothing to out and the literal's own bytes are
    // returned.
    return encoding == TextEncoding::Utf8 ? Utf8(utf8) : out;
}

class EncodingTest : public ::testing::Test {
protected:
    // The encoding the file was read in.
    TextEncoding Load(const std::string& bytes) {
        const LoadReport report = QuestionFileReader::ReadBytes({bytes}, set);
        EXPECT_EQ(report.filesRead.size(), 1u);
        // After a failed read there is no first report to look at. The value returned then hardly
        // matters, as the check above has already failed the test.
        return report.filesRead.empty() ? TextEncoding::Windows1251 : report.filesRead[0].encoding;
    }

    // Everything a file gives as Windows-1251, read size bytes at a time.
    static std::string Converted(const std::string& bytes, std::size_t size) {
        MemoryByteSource file(bytes);
        Cp1251Source source(file);
        // The last read may fill only part of the block, so only the got bytes are appended. A
        // read of 0 ends the loop.
        std::string out, block(size, '\0');
        while (const std::size_t got = source.Read(block.data(), size)) out.append(block, 0, got);
        return out;
    }

    // Filled by Load(). Tests that load several files in a row expect it to hold the last one
    // alone.
    QuestionSet set;
};

// Has Ё and ё, which lie outside the alphabet's main run in these code pages, a heading before the
// first question, CRLF line ends, and a last line without one.
constexpr std::u8string_view Sample = u8"Кубок\r\nВопрос 1:\r\nЁлка, ёж?\r\nОтвет: Щука\r\n\r\nВопрос 2:\r\nЭхо";

TEST_F(EncodingTest, EachEncodingLoadsAsItsWindows1251Form) {
    struct Case {
        const char* name;
        std::string bom;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"UTF-8", "", TextEncoding::Utf8},
        {"UTF-8 with BOM", "\xEF\xBB\xBF", TextEncoding::Utf8},
        {"UTF-16LE with BOM", "\xFF\xFE", TextEncoding::Utf16Le},
        {"UTF-16BE with BOM", "\xFE\xFF", TextEncoding::Utf16Be},
        {"KOI8-R", "", TextEncoding::Koi8R},
        {"CP866", "", TextEncoding::Cp866},
        {"Windows-1251", "", TextEncoding::Windows1251},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With the wrong encoding the texts below would all differ as well, so the test stops
        // here.
        ASSERT_EQ(Load(c.bom + Encoded(c.encoding, Sample)), c.encoding);
        EXPECT_EQ(set.QuestionCount(), 2);
        // The expected texts have no CR, and an empty line after an answer still belongs to it.
        EXPECT_EQ(set.QuestionText(1), Cp1251(u8"Вопрос 1:\nЁлка, ёж?\n").view());
        EXPECT_EQ(set.AnswerText(1), Cp1251(u8"Ответ: Щука\n\n").view());
        EXPECT_EQ(set.QuestionText(2), Cp1251(u8"Вопрос 2:\nЭхо").view());
    }
}

TEST_F(EncodingTest, CharactersWithoutAWindows1251ByteBecomeNumericReferences) {
    // The numbers are decimal code points: π is U+03C0, 960, and 😀 is U+1F600, 128512. № has a
    // byte, B9, and so stays a character.
    const std::string withReferences = Cp1251(u8"Вопрос 1: ").str() + "&#960;&#8776;3 &#128512; \xB9\n";
    for (const auto encoding : {TextEncoding::Utf8, TextEncoding::Utf16Le}) {
        SCOPED_TRACE(std::string(EncodingName(encoding)));
        const std::string bom = encoding == TextEncoding::Utf16Le ? "\xFF\xFE" : "";
        Load(bom + Encoded(encoding, u8"Вопрос 1: π≈3 😀 №\n"));
        EXPECT_EQ(set.QuestionText(1), withReferences);
    }
    // A single-byte file can need references too: KOI8-R has box-drawing characters that
    // Windows-1251 lacks.
    Load(Encoded(TextEncoding::Koi8R, u8"Вопрос 1: ─═\n"));
    EXPECT_EQ(set.QuestionText(1), Cp1251(u8"Вопрос 1: ").str() + "&#9472;&#9552;\n");
}

TEST_F(EncodingTest, TheFirstMarkerDecidesForTheWholeFile) {
    struct Case {
        const char* name;
        std::string file;
        TextEncoding encoding;
    };
    const std::string koi8Question = Encoded(TextEncoding::Koi8R, u8"Вопрос 1: да?\n");
    const std::string cp1251Answer = Cp1251(u8"Ответ: нет\n").str();
    const std::string utf8Answer = Utf8(u8"Ответ: нет\n");
    // Lines of filler put the marker across the detector's block edge.
    std::string filler;
    while (filler.size() < EncodingDetector::BlockSize - 5) filler += std::string(99, 'x') + "\n";
    // The marker starts five bytes before the edge. With two bytes to a Cyrillic letter, the first
    // block ends in the middle of its third letter. The loop has made the filler at least this
    // long, so resize() cuts and never pads with zeros.
    filler.resize(EncodingDetector::BlockSize - 5);
    // The cut may fall within a line, so its last byte becomes a line end and the marker still
    // starts a line.
    filler.back() = '\n';
    // "Вопросы" is no marker, because the marker's blank must follow the с. An answer marker
    // decides as well as a question marker does.
    const Case cases[] = {
        {"KOI8-R question before a Windows-1251 answer", koi8Question + cp1251Answer, TextEncoding::Koi8R},
        {"Windows-1251 answer before a UTF-8 one", cp1251Answer + utf8Answer, TextEncoding::Windows1251},
        {"no marker at all", "just text\n" + Utf8(u8"Вопросы\n"), TextEncoding::Windows1251},
        {"UTF-8 marker across the detector's block edge", filler + Utf8(u8"Вопрос 1\n"), TextEncoding::Utf8},
        {"a CR inside a marker is dropped first", Utf8(u8"Воп\rрос 1\n"), TextEncoding::Utf8},
        {"a marker after Ctrl-Z does not count", "text\x1A" + koi8Question, TextEncoding::Windows1251},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.file), c.encoding);
    }
    // Read as KOI8-R, the Windows-1251 answer is no answer line.
    Load(koi8Question + cp1251Answer);
    EXPECT_EQ(set.QuestionCount(), 1);
    EXPECT_EQ(set.AnswerText(1), "");
    // Read as Windows-1251, the file loads byte for byte.
    Load(cp1251Answer + Cp1251(u8"Вопрос 1\n").str() + utf8Answer);
    // The later UTF-8 answer is not recognised once Windows-1251 is chosen, so its bytes stay in
    // question 1 unchanged.
    EXPECT_EQ(set.QuestionText(1), Cp1251(u8"Вопрос 1\n").str() + utf8Answer);
}

TEST_F(EncodingTest, AByteOrderMarkDecidesOnlyWhenItsTextHoldsAMarker) {
    struct Case {
        const char* name;
        std::string file;
        TextEncoding encoding;
        int questions;
        std::string question;  // question 1
    };
    const std::string cp1251 = Cp1251(u8"Вопрос 1: Кто?\r\nОтвет: Он\r\n").str();
    const std::string question = Cp1251(u8"Вопрос 1: Кто?\n").str();
    // Counted in UTF-8 bytes. In UTF-16 the Cyrillic letters take as much and blanks and line ends
    // twice that, so the marker lies more than two detector blocks into the file.
    std::u8string filler;
    while (filler.size() < 2 * EncodingDetector::BlockSize) filler += u8"строка без маркера\n";
    // In the KOI8-R case the mark's own bytes EF BB BF read as О, ╩ and ©. The middle one has no
    // Windows-1251 byte and becomes &#9577;, while the other two are converted.
    const Case cases[] = {
        // Windows-1251 files whose first letters are a mark's bytes keep them as text.
        {"Windows-1251 starting with яю (FF FE)", Cp1251(u8"яю").str() + cp1251, TextEncoding::Windows1251, 1,
         Cp1251(u8"яю").str() + question},
        {"Windows-1251 starting with юя (FE FF)", Cp1251(u8"юя").str() + cp1251, TextEncoding::Windows1251, 1,
         Cp1251(u8"юя").str() + question},
        {"Windows-1251 starting with п»ї (EF BB BF)", Cp1251(u8"п»ї").str() + cp1251, TextEncoding::Windows1251, 1,
         Cp1251(u8"п»ї").str() + question},
        // Then the first marker decides over every byte, the mark's too.
        {"a UTF-8 mark before a KOI8-R marker", "\xEF\xBB\xBF" + Encoded(TextEncoding::Koi8R, u8"Вопрос 1: Кто?\n"),
         TextEncoding::Koi8R, 1, Cp1251(u8"О").str() + "&#9577;" + Cp1251(u8"©").str() + question},
        {"a UTF-16LE mark with its marker only after Ctrl-Z",
         "\xFF\xFE" + Encoded(TextEncoding::Utf16Le, u8"текст\x1AВопрос 1: Кто?\n"), TextEncoding::Windows1251, 0, ""},
        {"a UTF-16LE mark with no marker at all", "\xFF\xFE" + Encoded(TextEncoding::Utf16Le, u8"текст\n"),
         TextEncoding::Windows1251, 0, ""},
        // A mark its text bears out decides, however far on the marker is.
        {"a UTF-16LE mark with its marker blocks on",
         "\xFF\xFE" + Encoded(TextEncoding::Utf16Le, filler + u8"Вопрос 1: Кто?\n"), TextEncoding::Utf16Le, 1,
         question},
        {"a UTF-16BE mark with an answer marker only", "\xFE\xFF" + Encoded(TextEncoding::Utf16Be, u8"Ответ: Он\n"),
         TextEncoding::Utf16Be, 0, ""},
        {"a UTF-8 mark with a CR inside its marker", "\xEF\xBB\xBF" + Utf8(u8"Воп\r\rрос 1: Кто?\n"),
         TextEncoding::Utf8, 1, question},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.file), c.encoding);
        EXPECT_EQ(set.QuestionCount(), c.questions);
        // Also asked when the file has no questions; the text of question 1 is then expected to be
        // empty.
        EXPECT_EQ(set.QuestionText(1), c.question);
    }
}

TEST_F(EncodingTest, TextModeRulesApplyToTheConvertedBytes) {
    // U+041A, К, is the bytes 1A 04 in UTF-16LE: not a Ctrl-Z until converted.
    Load("\xFF\xFE" + Encoded(TextEncoding::Utf16Le, u8"Вопрос 1: Кто?\r\nда\x1Aпотеряно"));
    // The real Ctrl-Z ends the text, so "потеряно" is gone, and the CR before the line end is
    // dropped.
    EXPECT_EQ(set.QuestionText(1), Cp1251(u8"Вопрос 1: Кто?\nда").view());
}

TEST_F(EncodingTest, InvalidBytesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string decoded;
    };
    constexpr char32_t R = CodePointDecoder::Replacement;
    // Some literals are split because a hex escape takes in all hex digits that follow: "\x82A"
    // would be one escape, not a byte and an A. The counts show how a broken sequence divides: E2
    // 82 is a valid beginning and gives one replacement, while in E0 80 AF the second byte cannot
    // follow E0, so each byte gives its own.
    const Case cases[] = {
        // UTF-8: each maximal subpart of a broken sequence is one replacement.
        {"UTF-8 sequence cut short",
         "\xE2\x82"
         "A",
         {R, 'A'}},
        {"UTF-8 lone continuation bytes", "\x80\xBF", {R, R}},
        {"UTF-8 overlong form", "\xC0\xAF", {R, R}},
        {"UTF-8 overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"UTF-8 surrogate", "\xED\xA0\x80", {R, R, R}},
        {"UTF-8 beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"UTF-8 four bytes cut after three",
         "\xF0\x9F\x98"
         "A",
         {R, 'A'}},
        {"UTF-8 cut by the end of the file", "A\xF0\x9F\x98", {'A', R}},
        {"UTF-8 bytes never used", "\xF5\xFF", {R, R}},
        {"UTF-8 valid edges", "\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", {0x80, 0xFFFF, 0x10FFFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CodePointDecoder decoder(TextEncoding::Utf8);
        std::u32string decoded;
        const auto* p = reinterpret_cast<const unsigned char*>(c.bytes.data());
        const auto* end = p + c.bytes.size();
        while (p < end) {
            char32_t cp = 0;
            const std::size_t used = decoder.Decode(p, end, true, cp);
            // A decoder that used no bytes would keep this loop going for ever.
            ASSERT_GT(used, 0u);
            decoded += cp;
            p += used;
        }
        // Compares whole strings, so a valid character swallowed after a broken sequence, such as
        // the A, shows up too.
        EXPECT_EQ(decoded, c.decoded);
    }
    struct FileCase {
        const char* name;
        std::string file;
        std::string text;
    };
    const std::string q = Cp1251(u8"Вопрос ").str();
    // The marker is needed as well as the mark: without it the file would be read as Windows-1251
    // and no UTF-16 would be decoded.
    const std::string le = "\xFF\xFE" + Encoded(TextEncoding::Utf16Le, u8"Вопрос ");
    // The replacement character U+FFFD has no Windows-1251 byte either, so it arrives as &#65533;.
    // The character after a broken one must survive, be it the line end after D0 or the A after a
    // lone surrogate. The s suffix keeps the zero bytes, at which a plain literal would end.
    const FileCase files[] = {
        {"UTF-8", Utf8(u8"Вопрос ") + "\xD0\n", q + "&#65533;\n"},
        {"UTF-16 high surrogate alone",
         le + "\x3D\xD8"
              "A\x00"s,
         q + "&#65533;A"},
        {"UTF-16 low surrogate alone",
         le + "\x00\xDC"
              "A\x00"s,
         q + "&#65533;A"},
        {"UTF-16 odd last byte",
         le + "A\x00"
              "B"s,
         q + "A&#65533;"},
        {"UTF-16 high surrogate at the end", le + "\x3D\xD8", q + "&#65533;"},
    };
    for (const auto& c : files) {
        SCOPED_TRACE(c.name);
        Load(c.file);
        EXPECT_EQ(set.QuestionText(1), c.text);
    }
}

TEST_F(EncodingTest, CharactersCutByABlockEdgeConvertAsIfWhole) {
    // Characters of one to four bytes, two of them numeric references,
    // repeated past several of the source's read blocks; shifting them by
    // one blank at a time cuts every kind of character at every place.
    const std::u8string_view unit = u8"aж€😀─";
    const std::string unitCp1251 = "a" + Cp1251(u8"ж€").str() + "&#128512;&#9472;";
    struct Case {
        TextEncoding encoding;
        std::string bom;
    };
    const Case cases[] = {{TextEncoding::Utf8, ""},
                          {TextEncoding::Utf16Le, "\xFF\xFE"},
                          {TextEncoding::Utf16Be, "\xFE\xFF"}};
    for (const auto& c : cases) {
        // In UTF-8 the unit is 1 + 2 + 3 + 4 + 3 = 13 bytes long, so 13 shifts put each of its
        // bytes at a given edge once. In UTF-16 it is 12 bytes and a blank moves it by two, so the
        // positions repeat after six shifts.
        for (std::size_t shift = 0; shift < 13; ++shift) {
            SCOPED_TRACE(std::string(EncodingName(c.encoding)) + " shifted by " + std::to_string(shift));
            std::string file = c.bom + Encoded(c.encoding, u8"Вопрос ");
            file += Encoded(c.encoding, std::u8string(shift, u8' '));
            std::string expected = Cp1251(u8"Вопрос ").str() + std::string(shift, ' ');
            const std::string encodedUnit = Encoded(c.encoding, unit);
            // The file grows to at least 131172 bytes, and expected gets its converted unit in the
            // same step, so the two stay in line.
            while (file.size() < 2 * (std::size_t{1} << 16) + 100) {
                file += encodedUnit;
                expected += unitCp1251;
            }
            ASSERT_EQ(Converted(file, 4096), expected);
        }
    }
    // A reference cut by the end of what one read asks for goes on in the next.
    const std::string file = Utf8(u8"Вопрос 😀─😀");
    const std::string expected = Cp1251(u8"Вопрос ").str() + "&#128512;&#9472;&#128512;";
    // "&#128512;" is nine characters long, so even reads of seven bytes cut it.
    for (const std::size_t size : {1, 3, 7}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(Converted(file, size), expected);
    }
}

TEST_F(EncodingTest, AWindows1251FileIsHandedOnByteForByte) {
    std::string bytes;
    // Takes in all 256 values, among them CR, Ctrl-Z and the unassigned 0x98. They must all come
    // out, so this source neither drops a CR nor stops at Ctrl-Z; those rules apply only to the
    // bytes it hands on.
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    bytes += Cp1251(u8"Вопрос \r\n").view();
    EXPECT_EQ(Converted(bytes, 100), bytes);
}

}  // namespace
}  // namespace korvimo
