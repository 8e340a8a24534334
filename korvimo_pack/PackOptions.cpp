#include "PackOptions.h"

#include "Utf8Path.h"

namespace korvimo {

namespace {

bool Is(const std::filesystem::path& arg, const char* option) {
    return arg.native() == std::filesystem::path(option).native();
}

bool LooksLikeOption(const std::filesystem::path& arg) {
    const auto& text = arg.native();
    return text.size() > 1 && text[0] == '-';
}

}  // namespace

PackOptions PackOptions::Parse(const std::vector<std::filesystem::path>& args) {
    PackOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto& arg = args[i];
        if (optionsEnded || !LooksLikeOption(arg)) {
            options.files.push_back(arg);
        } else if (Is(arg, "--")) {
            optionsEnded = true;
        } else if (Is(arg, "--help") || Is(arg, "-h")) {
            options.help = true;
        } else if (Is(arg, "--version")) {
            options.version = true;
        } else if (Is(arg, "-o")) {
            if (i + 1 == args.size()) {
                options.error = "-o needs a folder";
                return options;
            }
            options.folder = args[++i];
        } else {
            options.error = "unknown option " + Utf8Path(arg);
            return options;
        }
    }
    if (!options.help && !options.version && options.files.empty()) options.error = "no question files given";
    return options;
}

}  // namespace korvimo
