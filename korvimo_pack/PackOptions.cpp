/*
 * Turns the argument list into a PackOptions in one left-to-right pass. The first bad argument
 * sets error and ends the pass, with whatever was parsed before it still filled in, so error has
 * to be looked at first.
 */
#include "PackOptions.h"

#include "ShownPath.h"

namespace korvimo {

namespace {

bool Is(const std::filesystem::path& arg, const char* option) {
    // Native strings match exactly, with no prefixes or joined values: -ofolder is an unknown
    // option.
    return arg.native() == std::filesystem::path(option).native();
}

bool LooksLikeOption(const std::filesystem::path& arg) {
    // A lone "-" or an empty argument is therefore an input name.
    const auto& text = arg.native();
    return text.size() > 1 && text[0] == '-';
}

}  // namespace

PackOptions PackOptions::Parse(const std::vector<std::filesystem::path>& args) {
    PackOptions options;
    bool optionsEnded = false;
    // The argument after an option that takes one; an empty one is refused,
    // since it would silently mean the current directory or no file.
    const auto valueOf = [&](std::size_t& i, const char* option, const char* what) -> const std::filesystem::path* {
        if (i + 1 == args.size()) {
            options.error = std::string(option) + " needs " + what;
        } else if (args[i + 1].empty()) {
            options.error = std::string(option) + " needs " + what + ", not an empty name";
        } else {
            // Moves the caller's i onto the value, so the loop steps past it. A leading dash is
            // not checked: "-o --game" names a folder.
            return &args[++i];
        }
        return nullptr;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto& arg = args[i];
        // After the first "--", even a second one is an input.
        if (optionsEnded || !LooksLikeOption(arg)) {
            options.inputs.push_back({arg, false});
        } else if (Is(arg, "--")) {
            optionsEnded = true;
        } else if (Is(arg, "--help") || Is(arg, "-h")) {
            options.help = true;
        } else if (Is(arg, "--version")) {
            options.version = true;
        } else if (Is(arg, "--game")) {
            options.game = true;
        } else if (Is(arg, "-o")) {
            const auto* folder = valueOf(i, "-o", "a folder");
            if (!folder) return options;
            // The last -o wins.
            options.folder = *folder;
        } else if (Is(arg, "--files-from")) {
            const auto* list = valueOf(i, "--files-from", "a file");
            if (!list) return options;
            options.inputs.push_back({*list, true});
        } else {
            options.error = "unknown option " + ShownPath(arg);
            return options;
        }
    }
    // Checked after the loop, as --game may follow anywhere.
    if (!options.help && !options.version && !options.game && options.inputs.empty())
        options.error = "no question files given";
    return options;
}

}  // namespace korvimo
