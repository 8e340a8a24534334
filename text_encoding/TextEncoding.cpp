/*
 * Names an encoding from its code page's table when it has one, otherwise from the switch; a value
 * in neither gives an empty string.
 */
#include "TextEncoding.h"

#include "CodePages.h"

namespace korvimo {

std::string_view EncodingName(TextEncoding encoding) {
    if (const SingleByteCodePage* page = SingleByteCodePageOf(encoding)) return page->name;
    switch (encoding) {
        case TextEncoding::Utf8: return "UTF-8";
        case TextEncoding::Utf16Le: return "UTF-16LE";
        case TextEncoding::Utf16Be: return "UTF-16BE";
        default: return "";
    }
}

}  // namespace korvimo
