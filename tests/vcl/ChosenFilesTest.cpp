/*
 * A file chooser's buffer, given as raw characters with the offset of the first file name, must
 * come back as full paths. One file is stored as a complete path, while several are stored as a
 * folder followed by bare names, each ended by a NUL.
 */
#include "ChosenFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

TEST(ChosenFiles, ReadsTheExplorerChoosersBuffer) {
    struct Case {
        const char* what;
        std::wstring buffer;
        unsigned fileOffset;
        std::vector<std::wstring> files;
    };
    // The s suffix keeps the embedded NULs, at which a plain literal would end. Offset 5 fits both
    // forms: in the first case a backslash stands before the name, in the third a NUL. Two NULs in
    // a row end the list, so what follows them is ignored.
    const Case cases[] = {
        {"one file", L"C:\\q\\a.txt\0\0"s, 5, {L"C:\\q\\a.txt"}},
        {"one file in a root folder", L"C:\\a.txt\0\0"s, 3, {L"C:\\a.txt"}},
        {"two files, in the chooser's order", L"C:\\q\0b.txt\0a.txt\0\0"s, 5, {L"C:\\q\\b.txt", L"C:\\q\\a.txt"}},
        {"two files in a root folder", L"C:\\\0a.txt\0b.txt\0\0"s, 4, {L"C:\\a.txt", L"C:\\b.txt"}},
        {"Cyrillic names",
         L"C:\\\u0412\0\u0430.txt\0\u0431.txt\0\0"s,
         5,
         {L"C:\\\u0412\\\u0430.txt", L"C:\\\u0412\\\u0431.txt"}},
        {"the buffer's unused rest", L"C:\\q\0a.txt\0\0garbage\0"s, 5, {L"C:\\q\\a.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::wstring> got;
        for (const auto& file : vcl::ChosenFiles(c.buffer, c.fileOffset)) got.push_back(file.wstring());
        EXPECT_EQ(got, c.files);
    }
}

}  // namespace
