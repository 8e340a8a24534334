/*
 * Checks the Base64 encoder against a table of byte strings and their encodings.
 */
#include "Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string bytes;
    std::string encoded;
};

// The standard's own examples, every padding, and bytes with the high bit set.
TEST(Base64Test, EncodesAsTheStandardDoes) {
    // The bytes that begin with NUL need their length given, or the string would end there, empty.
    // FB FF splits into 62, 63 and 60: "+/8", then one pad.
    const Case cases[] = {
        {.bytes = "", .encoded = ""},
        {.bytes = "f", .encoded = "Zg=="},
        {.bytes = "fo", .encoded = "Zm8="},
        {.bytes = "foo", .encoded = "Zm9v"},
        {.bytes = "foob", .encoded = "Zm9vYg=="},
        {.bytes = "fooba", .encoded = "Zm9vYmE="},
        {.bytes = "foobar", .encoded = "Zm9vYmFy"},
        {.bytes = std::string("\0\xff\xfe\x80", 4), .encoded = "AP/+gA=="},
        {.bytes = "\xfb\xff", .encoded = "+/8="},
    };
    for (const Case& c : cases) EXPECT_EQ(korvimo::Base64(c.bytes), c.encoded) << "bytes: " << c.bytes;
}

}  // namespace
