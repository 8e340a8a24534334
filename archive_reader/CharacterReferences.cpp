/*
 * Replaces the HTML character references in a text with their characters in UTF-8.
 * DecodeCharacterReferences jumps from one "&" to the next and hands the text from there on to
 * Reference, which gives the code point and the number of bytes the reference takes. Numbers are
 * worked out in place, while names are looked up by Named in three constant tables. A length of 0
 * means the "&" is ordinary text and is copied. Nothing is kept between calls.
 */
#include "CharacterReferences.h"

#include <algorithm>
#include <cstring>

#include "Utf8Encoder.h"

namespace korvimo {

namespace {

struct NamedReference {
    std::string_view name;
    char32_t cp;
};

// Latin-1's names, for U+00A0 to U+00FF in order.
constexpr std::string_view Latin1Names[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
// Named turns a position in this table into a code point, so a missing or extra name would shift
// those after it. Only the count is checked here, not the order. "eacute" at position 73 gives
// 0xA0 + 73 = U+00E9.
static_assert(std::size(Latin1Names) == 0x100 - 0xA0);

// The Greek letters' names, capitals from U+0391 and small ones from U+03B1;
// U+03A2 has none, and its small letter is final sigma.
constexpr std::string_view GreekNames[] = {
    "alpha", "beta",   "gamma",   "delta", "epsilon", "zeta",    "eta",   "theta", "iota",
    "kappa", "lambda", "mu",      "nu",    "xi",      "omicron", "pi",    "rho",   "",
    "sigma", "tau",    "upsilon", "phi",   "chi",     "psi",     "omega",
};

// These code points form no single run, so each name carries its own. Final sigma is here as
// "sigmaf" because its place in GreekNames is empty.
constexpr NamedReference OtherNames[] = {
    {"quot", U'"'},        {"amp", U'&'},           {"lt", U'<'},          {"gt", U'>'},          {"apos", U'\''},
    {"sigmaf", U'\u03C2'}, {"thetasym", U'\u03D1'}, {"OElig", U'\u0152'},  {"oelig", U'\u0153'},  {"Scaron", U'\u0160'},
    {"scaron", U'\u0161'}, {"Yuml", U'\u0178'},     {"fnof", U'\u0192'},   {"circ", U'\u02C6'},   {"tilde", U'\u02DC'},
    {"ensp", U'\u2002'},   {"emsp", U'\u2003'},     {"thinsp", U'\u2009'}, {"zwnj", U'\u200C'},   {"zwj", U'\u200D'},
    {"lrm", U'\u200E'},    {"rlm", U'\u200F'},      {"ndash", U'\u2013'},  {"mdash", U'\u2014'},  {"lsquo", U'\u2018'},
    {"rsquo", U'\u2019'},  {"sbquo", U'\u201A'},    {"ldquo", U'\u201C'},  {"rdquo", U'\u201D'},  {"bdquo", U'\u201E'},
    {"dagger", U'\u2020'}, {"Dagger", U'\u2021'},   {"bull", U'\u2022'},   {"hellip", U'\u2026'}, {"permil", U'\u2030'},
    {"prime", U'\u2032'},  {"Prime", U'\u2033'},    {"lsaquo", U'\u2039'}, {"rsaquo", U'\u203A'}, {"oline", U'\u203E'},
    {"frasl", U'\u2044'},  {"euro", U'\u20AC'},     {"trade", U'\u2122'},  {"larr", U'\u2190'},   {"uarr", U'\u2191'},
    {"rarr", U'\u2192'},   {"darr", U'\u2193'},     {"harr", U'\u2194'},   {"forall", U'\u2200'}, {"part", U'\u2202'},
    {"exist", U'\u2203'},  {"empty", U'\u2205'},    {"nabla", U'\u2207'},  {"isin", U'\u2208'},   {"notin", U'\u2209'},
    {"prod", U'\u220F'},   {"sum", U'\u2211'},      {"minus", U'\u2212'},  {"radic", U'\u221A'},  {"prop", U'\u221D'},
    {"infin", U'\u221E'},  {"ang", U'\u2220'},      {"and", U'\u2227'},    {"or", U'\u2228'},     {"cap", U'\u2229'},
    {"cup", U'\u222A'},    {"int", U'\u222B'},      {"there4", U'\u2234'}, {"sim", U'\u223C'},    {"asymp", U'\u2248'},
    {"ne", U'\u2260'},     {"equiv", U'\u2261'},    {"le", U'\u2264'},     {"ge", U'\u2265'},     {"sub", U'\u2282'},
    {"sup", U'\u2283'},    {"loz", U'\u25CA'},      {"spades", U'\u2660'}, {"clubs", U'\u2663'},  {"hearts", U'\u2665'},
    {"diams", U'\u2666'},
};

// What a browser makes of the numbers 0x80 to 0x9F: Windows-1252's
// characters; 0 where that code page has none and the number stands.
// clang-format off
constexpr char32_t Windows1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
// clang-format on

constexpr std::size_t LongestName = 8;  // "thetasym"

// Takes the name without "&" and ";". Case matters, as "Eacute" and "eacute" are different
// letters. cp is left alone when the name is unknown.
bool Named(std::string_view name, char32_t& cp) {
    for (std::size_t i = 0; i < std::size(Latin1Names); ++i)
        if (Latin1Names[i] == name) return cp = 0xA0 + static_cast<char32_t>(i), true;
    // One position serves both cases: "omega" at 24 gives 0x3B1 + 24 = U+03C9, and "Omega" gives
    // 0x391 + 24 = U+03A9.
    for (std::size_t i = 0; i < std::size(GreekNames); ++i) {
        // The empty slot keeps later positions in step with their code points, and has no first
        // letter to compare below.
        if (GreekNames[i].empty()) continue;
        if (GreekNames[i] == name) return cp = 0x3B1 + static_cast<char32_t>(i), true;
        // The capital's name is the small one's with its first letter raised.
        if (name.size() == GreekNames[i].size() && name[0] == GreekNames[i][0] - 'a' + 'A' &&
            name.substr(1) == GreekNames[i].substr(1))
            return cp = 0x391 + static_cast<char32_t>(i), true;
    }
    for (const auto& [known, value] : OtherNames)
        if (known == name) return cp = value, true;
    return false;
}

// Gives -1 for a character that is no digit in this base, which is what ends the number in
// Reference.
int DigitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The reference at the start of text, "&" included: its length, 0 if none.
std::size_t Reference(std::string_view text, char32_t& cp) {
    // A bare "&#" is too short for a number and goes on to the name branch, which finds no ";" in
    // it.
    if (text.size() > 2 && text[1] == '#') {
        const bool hex = text[2] == 'x' || text[2] == 'X';
        const int base = hex ? 16 : 10;
        std::size_t at = hex ? 3 : 2;
        const std::size_t digits = at;
        char32_t value = 0;
        // The value sticks at 0x110000, one past the last code point, so a long run of digits
        // cannot overflow and wrap round to a valid character. The digits are still all consumed.
        for (int digit; at < text.size() && (digit = DigitValue(text[at], base)) >= 0; ++at)
            value = std::min<char32_t>(value * base + static_cast<char32_t>(digit), 0x110000);
        // "&#;" and "&#x;" have no digits and stay as written.
        if (at == digits) return 0;
        // "&#150;" is 0x96, entry 22 of the table, and becomes U+2013, an en dash. "&#129;" finds
        // a 0 there and stays U+0081.
        if (value >= 0x80 && value <= 0x9F && Windows1252High[value - 0x80]) value = Windows1252High[value - 0x80];
        // A bad number still counts as a reference: its length is returned, so U+FFFD takes the
        // place of the whole of it.
        const bool none = value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF);
        cp = none ? U'\uFFFD' : value;
        // "&#960;" takes 6 bytes; without the ";" it takes 5 and the next character is kept.
        return at < text.size() && text[at] == ';' ? at + 1 : at;
    }
    // The two extra bytes are the "&" and the ";". The bound keeps a stray "&" from searching the
    // whole text for a distant semicolon.
    const std::size_t semicolon = text.substr(0, LongestName + 2).find(';');
    // A semicolon at 1 is "&;", which has no name.
    if (semicolon == std::string_view::npos || semicolon < 2) return 0;
    return Named(text.substr(1, semicolon - 1), cp) ? semicolon + 1 : 0;
}

}  // namespace

std::string DecodeCharacterReferences(std::string_view text) {
    std::string out;
    const void* amp = text.empty() ? nullptr : std::memchr(text.data(), '&', text.size());
    if (!amp) return std::string(text);
    // Enough for the whole result, since no reference is shorter than its character in UTF-8:
    // "&#0" is 3 bytes, as is U+FFFD.
    out.reserve(text.size());
    while (amp) {
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(amp) - text.data());
        out.append(text.substr(0, at));
        text.remove_prefix(at);
        char32_t cp = 0;
        const std::size_t length = Reference(text, cp);
        if (length)
            AppendUtf8(out, cp);
        else
            out += '&';
        // The search goes on behind the reference, so what was decoded is not decoded again:
        // "&amp;lt;" becomes "&lt;", not "<". With no reference only the "&" is passed, and one
        // right after it is still found.
        text.remove_prefix(length ? length : 1);
        amp = text.empty() ? nullptr : std::memchr(text.data(), '&', text.size());
    }
    out.append(text);
    return out;
}

}  // namespace korvimo
