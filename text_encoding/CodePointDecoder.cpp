/*
 * Turns bytes into code points one character at a time, keeping no state between calls: the caller
 * moves on by the returned count. Single-byte encodings go through a table, the others through the
 * UTF-8 or UTF-16 decoder. When 0 is returned, cp holds no character yet, and the same bytes must
 * be passed again with more after them.
 */
#include "CodePointDecoder.h"

#include "CodePages.h"

namespace korvimo {

namespace {

// The range the first continuation byte of a UTF-8 sequence must be in,
// which keeps out overlong forms, surrogates and code points past U+10FFFF;
// later continuation bytes are always 80..BF.
struct Utf8Lead {
    int continuations;
    unsigned char low;
    unsigned char high;
};

constexpr Utf8Lead Utf8LeadOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
    if (lead == 0xE0) return {2, 0xA0, 0xBF};
    // Must come before the E1..EF line, which would otherwise take ED and let surrogates through.
    if (lead == 0xED) return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
    if (lead == 0xF0) return {3, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
    if (lead == 0xF4) return {3, 0x80, 0x8F};
    return {0, 0, 0};  // never the start of a character
}

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

CodePointDecoder::CodePointDecoder(TextEncoding encoding) : encoding_(encoding), upperHalf_(nullptr) {
    if (const SingleByteCodePage* page = SingleByteCodePageOf(encoding)) upperHalf_ = page->upperHalf;
}

std::size_t CodePointDecoder::Decode(const unsigned char* p, const unsigned char* end, bool atEnd, char32_t& cp) const {
    if (upperHalf_) {
        cp = *p < 0x80 ? *p : upperHalf_[*p - 0x80];
        return 1;
    }
    return encoding_ == TextEncoding::Utf8 ? DecodeUtf8(p, end, atEnd, cp) : DecodeUtf16(p, end, atEnd, cp);
}

std::size_t CodePointDecoder::DecodeUtf8(const unsigned char* p, const unsigned char* end, bool atEnd,
                                         char32_t& cp) const {
    if (*p < 0x80) {
        cp = *p;
        return 1;
    }
    const Utf8Lead lead = Utf8LeadOf(*p);
    cp = Replacement;
    if (lead.continuations == 0) return 1;
    // Keeps the lead's own bits: 5, 4 or 3 of them for 1, 2 or 3 continuations. E2 82 AC starts
    // with 2, grows to 0x82 and ends as U+20AC.
    char32_t value = *p & (0x3F >> lead.continuations);
    for (int k = 1; k <= lead.continuations; ++k) {
        // With E2 82 and no more bytes, k is 2: at the end of the file both bytes become one
        // replacement, otherwise the caller is asked for more.
        if (p + k == end) return atEnd ? k : 0;
        const unsigned char next = p[k];
        const unsigned char low = k == 1 ? lead.low : 0x80;
        const unsigned char high = k == 1 ? lead.high : 0xBF;
        if (next < low || next > high) return k;  // the bytes so far are one replacement
        value = (value << 6) | (next & 0x3F);
    }
    cp = value;
    return lead.continuations + 1;
}

char32_t CodePointDecoder::Unit16(const unsigned char* p) const {
    return encoding_ == TextEncoding::Utf16Le ? char32_t{p[0]} | char32_t{p[1]} << 8
                                              : char32_t{p[0]} << 8 | char32_t{p[1]};
}

std::size_t CodePointDecoder::DecodeUtf16(const unsigned char* p, const unsigned char* end, bool atEnd,
                                          char32_t& cp) const {
    if (end - p < 2) {
        if (!atEnd) return 0;
        cp = Replacement;  // an odd last byte
        return 1;
    }
    const char32_t unit = Unit16(p);
    cp = unit;
    if (IsLowSurrogate(unit)) cp = Replacement;
    if (!IsHighSurrogate(unit)) return 2;
    if (end - p < 4 && !atEnd) return 0;
    if (end - p >= 4 && IsLowSurrogate(Unit16(p + 2))) {
        // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        cp = 0x10000 + ((unit - 0xD800) << 10) + (Unit16(p + 2) - 0xDC00);
        return 4;
    }
    cp = Replacement;  // a high surrogate alone; what follows is read afresh
    return 2;
}

}  // namespace korvimo
