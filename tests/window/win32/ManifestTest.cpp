/*
 * Reads the manifests inside the program files as plain text and checks what they ask of Windows,
 * then asks a live button whether it really is the themed kind. StartTags finds the elements, and
 * Attribute and ElementText take the values out of them. All three give an empty result for
 * something absent, so the tests assert that an element is there before they index it.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ExecutableImage.h"
#include "RemoteMemory.h"
#include "WideText.h"
#include "Win32Test.h"

namespace korvimo::window_tests {
namespace {

using e2e::ExecutableImage;
using e2e::RemoteMemory;

std::string Lower(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Each element of the given name, from its "<name" to the end of its start
// tag; the manifest is ours and plain, so no XML parser is needed.
std::vector<std::string> StartTags(const std::string& xml, const std::string& name) {
    std::vector<std::string> tags;
    const std::string open = "<" + name;
    for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        const char next = xml[at + open.size()];
        // The name has to end here, or a search for dpiAware would also find dpiAwareness.
        if (next != ' ' && next != '\n' && next != '\t' && next != '\r' && next != '>' && next != '/') continue;
        tags.push_back(xml.substr(at, xml.find('>', at) - at + 1));
    }
    return tags;
}

std::string Attribute(const std::string& tag, const std::string& name) {
    // The space or line break in front keeps a longer attribute that merely ends in this name from
    // matching. Both forms have the same length, so one skip below serves either.
    const std::string start = " " + name + "=\"";
    std::size_t at = tag.find(start);
    if (at == std::string::npos) at = tag.find("\n" + name + "=\"");
    if (at == std::string::npos) return {};
    at += start.size();
    return tag.substr(at, tag.find('"', at) - at);
}

TEST(KorvimoExecutable, CarriesAManifestForThemedControlsOnWindows7To11WithoutDpiAwareness) {
    const std::string manifest = ExecutableImage(Win32Driver::ProgramPath()).Manifest();
    ASSERT_FALSE(manifest.empty()) << "korvimo.exe carries no manifest";

    const std::size_t dependency = manifest.find("<dependentAssembly>");
    ASSERT_NE(dependency, std::string::npos) << "it depends on no assembly";
    // The search starts at the dependency, so an identity the program gives for itself further up
    // is not taken for the library's.
    const auto identities = StartTags(manifest.substr(dependency), "assemblyIdentity");
    ASSERT_FALSE(identities.empty());
    EXPECT_EQ(Attribute(identities[0], "name"), "Microsoft.Windows.Common-Controls");
    EXPECT_EQ(Attribute(identities[0], "version"), "6.0.0.0");
    EXPECT_EQ(Attribute(identities[0], "publicKeyToken"), "6595b64144ccf1df");

    std::set<std::string> systems;
    // Lower case makes the identifiers compare whatever case their hex digits have. The set
    // ignores order and repeats, but an extra system fails as much as a missing one.
    for (const auto& tag : StartTags(manifest, "supportedOS")) systems.insert(Lower(Attribute(tag, "Id")));
    EXPECT_EQ(systems, (std::set<std::string>{
                           "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
                           "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // Windows 8
                           "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // Windows 8.1
                           "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
                       }));

    EXPECT_TRUE(StartTags(manifest, "dpiAwareness").empty()) << "it names a DPI awareness";
    // No such element is fine, as a program is unaware by default; if there is one, its text up to
    // the next tag must be false.
    for (const auto& tag : StartTags(manifest, "dpiAware")) {
        const std::size_t value = manifest.find(tag) + tag.size();
        EXPECT_EQ(Lower(manifest.substr(value, manifest.find('<', value) - value)), "false") << "it is DPI-aware";
    }
}

// The text of the first element of the given name, or nothing.
std::string ElementText(const std::string& xml, const std::string& name) {
    const auto tags = StartTags(xml, name);
    if (tags.empty()) return {};
    // The text ends at the next "<", so this suits elements that hold only text.
    const std::size_t value = xml.find(tags[0]) + tags[0].size();
    return xml.substr(value, xml.find('<', value) - value);
}

TEST(KorvimoExecutable, BothProgramsRunAsTheirUserAndTakeLongPaths) {
    const struct {
        const char* name;
        std::filesystem::path path;
    } programs[] = {
        {"korvimo.exe", Win32Driver::ProgramPath()},
        {"korvimo-pack.exe", e2e::WindowsPath(KORVIMO_PACK_EXE_PATH)},
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.name);
        const std::string manifest = ExecutableImage(program.path).Manifest();
        ASSERT_FALSE(manifest.empty()) << "no manifest";
        const auto levels = StartTags(manifest, "requestedExecutionLevel");
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(Attribute(levels[0], "level"), "asInvoker");
        EXPECT_EQ(Lower(ElementText(manifest, "longPathAware")), "true");
    }
}

TEST_F(Win32Test, ItsButtonsAreThoseOfCommonControls6) {
    // Only a button of version 6 tells its ideal size.
    RemoteMemory size(driver.Program().Process(), sizeof(SIZE));
    const SIZE none{};
    // Zeros ask for the ideal width and height both, and make a width above zero proof that the
    // button filled it in.
    size.Write(&none, sizeof none);
    EXPECT_TRUE(SendMessageW(driver.Program().Control(LoadButton), BCM_GETIDEALSIZE, 0, size.Address()));
    SIZE ideal{};
    size.Read(&ideal, sizeof ideal);
    EXPECT_GT(ideal.cx, 0);
}

}  // namespace
}  // namespace korvimo::window_tests
