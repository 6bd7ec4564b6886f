// The skyrush program: the game in a portrait window, or headless for tests, benchmarks and
// screenshots.
#include "app/FrontEnd.hpp"
#include "host/data/Content.hpp"
#include "host/data/ValidateContent.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App cli{"Skyrush"};
    app::FrontEndOptions options;
    std::string size;
    cli.add_flag("--headless", options.headless, "Run without a window, drawing into memory");
    cli.add_option("--size", size, "Screen size WxH (default 540x960; phone shapes such as 1080x2340)");
    cli.add_option("--frames", options.frames, "Frames to run (headless default 600; a window runs until closed)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the random source");
    cli.add_option("--input", options.inputFile, "Scripted pointer and key events (see docs/input-format.md)");
    cli.add_option("--screenshot", options.screenshotFile, "Write the last frame to this PNG file");
    cli.add_option("--data-dir", options.dataDir, "Data folder (default $XDG_DATA_HOME/skyrush)");
    bool validate = false;
    cli.add_flag("--validate", validate, "Check every scene and template of the content folder, then exit");
    CLI11_PARSE(cli, argc, argv);

    if (validate) {
        std::vector<std::string> errors;
        bool ok = host::ValidateContent(host::Content::DefaultDirectory(), errors);
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::printf("%s: %zu problem(s)\n", host::Content::DefaultDirectory().string().c_str(), errors.size());
        return ok ? 0 : 1;
    }

    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 ||
            h < 16 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "--size: '%s' is not WxH with both between 16 and 8192 (such as 1080x2340)\n",
                         size.c_str());
            return 2;
        }
        options.width = w;
        options.height = h;
    }

    app::FrontEnd frontEnd(options);
    std::string error;
    if (!frontEnd.Start(error)) {
        std::fprintf(stderr, "skyrush: %s\n", error.c_str());
        return 1;
    }
    frontEnd.Run();
    if (options.headless) std::printf("%s\n", frontEnd.Summary().c_str());
    return 0;
}
